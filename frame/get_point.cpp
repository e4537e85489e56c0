#include "frame/frame.h"
#include "frame/keys.h"
#include "library/library.h"
#include "platform/runtime/number_forms.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {
namespace event {
constexpr int16 pointer = 1;
constexpr int16 key = 2;
constexpr int16 nothing = 3;
constexpr int16 handOver = 4;
} // namespace event

// The snap box of the node-snap cursor mode: a temporary square around the
// engine cursor, remembered so that it can be removed where it was drawn.
struct SnapBox {
    bool shown = false;
    int16 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The box may reach past the engine range near its edge; the engine clips it there.
int16 clampedInt16(int value) {
    return static_cast<int16>(std::clamp(value, -32768, 32767));
}

void toggleSnapBox(Session& s, SnapBox& box) {
    CommonBlock& c = s.common;
    if (!box.shown) {
        int16 xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        s.engine.engineCall(c.selGetWindow, xMin, yMin, xMax, yMax);
        const int16 half = nearestInt16(static_cast<double>(xMax - xMin) / 50.0);
        box.x1 = clampedInt16(c.engineX - half);
        box.y1 = clampedInt16(c.engineY - half);
        box.x2 = clampedInt16(c.engineX + half);
        box.y2 = clampedInt16(c.engineY + half);
    }
    const int16 savedMode = c.drawMode;
    c.drawMode = 2;
    s.engine.engineCall(c.selXorBox, box.x1, box.y1, box.x2, box.y2);
    c.drawMode = savedMode;
    box.shown = !box.shown;
}

real32 roundFromDatum(real32 value, real32 datum, real32 step) {
    if (step == 0) {
        raiseFailure(failure::divisionByZero, "cursor step is 0");
    }
    const real32 q = (value - datum) / step;
    const real32 whole = std::floor(q);
    const real32 up = (q - whole) > 0.5f ? 1.0f : 0.0f; // an exact half goes down
    return datum + step * (whole + up);
}

void pointerEvent(Session& s, Frame& f) {
    CommonBlock& c = s.common;
    const bool grid = c.cursorMode == 3;
    c.cursorX = roundFromDatum(static_cast<real32>(c.engineX) / c.engineScale, c.datumX,
                               grid ? c.gridStepX : c.cursorIncrement);
    c.cursorY = roundFromDatum(static_cast<real32>(c.engineY) / c.engineScale, c.datumY,
                               grid ? c.gridStepY : c.cursorIncrement);
    f.workX = c.cursorX;
    f.workY = c.cursorY;
    if (f.button == 1) {
        f.pointDone = 1;
    } else if (f.button == 2) {
        f.leaveFlag = leaveValue;
        f.pointDone = 1;
    }
}

void handOverEvent(Session& s, Frame& f) {
    CommonBlock& c = s.common;
    c.handOverFlag = 1;
    c.handOverText = text(8, ' ');
    int16 scratch1 = 0, scratch2 = 0;
    s.engine.engineCall(c.selHandOver, c.handOverText, c.subCommand, scratch1, scratch2);
    f.leaveFlag = leaveValue;
    f.pointDone = 1;
}
} // namespace

void getPoint(Session& s, Frame& f) {
    CommonBlock& c = s.common;
    c.inputState = 1;
    f.workX = f.lastX = c.cursorX;
    f.workY = f.lastY = c.cursorY;
    if (f.lockOn == 0) {
        f.originX = c.cursorX;
        f.originY = c.cursorY;
    }
    f.pointDone = 0;
    bool rubberShown = false;
    SnapBox snapBox;
    while (f.pointDone == 0) {
        if (f.showRubber == 1 && f.drawRubber && !rubberShown) {
            f.drawRubber(false);
            rubberShown = true;
        }
        if (c.cursorMode == 2 && !snapBox.shown) {
            toggleSnapBox(s, snapBox);
        }
        int16 scratch = 0;
        s.engine.engineCall(c.selMarkPoint, c.engineX, c.engineY, c.markStyle, scratch);
        showStatus(s, f);
        ReadInputEvent(s, c.engineX, c.engineY, f.button, f.event);
        if (f.event != event::nothing) {
            if (rubberShown) {
                f.drawRubber(true);
                rubberShown = false;
            }
            if (snapBox.shown) {
                toggleSnapBox(s, snapBox);
            }
        }
        switch (f.event) {
        case event::pointer:
            pointerEvent(s, f);
            break;
        case event::key:
            handleKey(s, f);
            break;
        case event::handOver:
            handOverEvent(s, f);
            break;
        default:
            break;
        }
    }
    if (c.cursorMode == 2) {
        snapToNearestNode(s, f);
    }
    if (f.lockOn != 0 && f.pastFirstStep) {
        c.cursorX = f.projX;
        c.cursorY = f.projY;
    }
}

} // namespace quelmar
