/*
 * Turns pointer and key events into one accepted point, left in cursorX and cursorY. getPoint
 * starts the working point from the cursor and lets readPointEvents hand events to their handlers
 * until one of them sets pointDone. It then adjusts the cursor in a fixed order: snap, angle lock,
 * ortho hold, cursor limits.
 */
#include "frame/frame.h"
#include "frame/keys.h"
#include "frame/point_aids.h"
#include "library/library.h"

namespace quelmar {

void readPointEvents(Session& s, Frame& f) {
    CommonBlock& c = s.common;
    bool rubberShown = false;
    SnapBox snapBox;
    SnapBox snapMarker;
    while (f.pointDone == 0) {
        // The shown flags matter because drawing a temporary figure again removes it: a pass that
        // read no event must leave the figures standing.
        if (f.showRubber == 1 && f.drawRubber && !rubberShown) {
            f.drawRubber(false);
            rubberShown = true;
        }
        if (c.cursorMode == cursorMode::snapToNode && !snapBox.shown) {
            toggleSnapBox(s, snapBox);
        }
        if (f.snapMarker && !snapMarker.shown) {
            toggleSnapMarker(s, snapMarker, *f.snapMarker);
        }
        int16 scratch = 0;
        s.engine.engineCall(c.selMarkPoint, c.engineX, c.engineY, c.markStyle, scratch);
        showStatus(s, f);
        ReadInputEvent(s, c.engineX, c.engineY, f.button, f.event);
        if (f.event != inputEvent::nothing) {
            // The figures come off before the event is handled, since a handler may move the
            // points they were drawn from.
            if (rubberShown) {
                f.drawRubber(true);
                rubberShown = false;
            }
            if (snapBox.shown) {
                toggleSnapBox(s, snapBox);
            }
            if (snapMarker.shown) {
                toggleSnapMarker(s, snapMarker, {});
            }
        }
        switch (f.event) {
        case inputEvent::pointer:
            pointerEvent(s, f);
            break;
        case inputEvent::key:
            handleKey(s, f);
            break;
        case inputEvent::handOver:
            handOverEvent(s, f);
            break;
        default:
            break;
        }
    }
}

void getPoint(Session& s, Frame& f) {
    CommonBlock& c = s.common;
    c.inputState = 1;
    f.workX = f.lastX = c.cursorX;
    f.workY = f.lastY = c.cursorY;
    // With the lock on, the origin stays, so that successive points keep to the same locked line.
    if (f.lockOn == 0) {
        f.originX = c.cursorX;
        f.originY = c.cursorY;
    }
    f.pointDone = 0;
    f.snapChoicePending = false;
    f.snapMarker.reset();
    readPointEvents(s, f);
    if (!applyRunningSnap(s, f) && c.cursorMode == cursorMode::snapToNode) {
        snapToNearestNode(s, f);
    }
    // The projected point replaces the cursor, so the lock outranks a snap made just before.
    if (f.lockOn != 0 && f.pastFirstStep) {
        c.cursorX = f.projX;
        c.cursorY = f.projY;
    }
    if (f.pointInput.pickingAids && f.orthoOn != 0 && f.pastFirstStep) {
        holdOrtho(s, f);
    }
    // Keys move the working point freely; the point taken stays on the sheet.
    if (f.pointInput.withinCursorLimits) {
        keepWithinCursorLimits(s);
    }
}

} // namespace quelmar
