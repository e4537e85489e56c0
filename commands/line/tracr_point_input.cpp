#include "commands/line/tracr_state.h"

#include "frame/keys.h"
#include "library/library.h"
#include "library/sound.h"

namespace quelmar {

namespace {
// The rubber line as drawn, so that drawing it again removes it where it was.
struct RubberLine {
    bool shown = false;
    int16 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A free end that the engine cannot show is not drawn: a guide can bend it far
// beyond the engine range (a lock of 89.9 degrees, an aiming point nearly above S).
void toggleRubber(Tracr& t, RubberLine& rubber) {
    Session& s = t.s;
    if (!rubber.shown) {
        const Point end = freeEndOf(t);
        if (!inEngineRange(s.common, t.start) || !inEngineRange(s.common, end)) {
            return;
        }
        rubber.x1 = toEngineUnits(s, t.start.x);
        rubber.y1 = toEngineUnits(s, t.start.y);
        rubber.x2 = toEngineUnits(s, end.x);
        rubber.y2 = toEngineUnits(s, end.y);
    }
    setWorkingPen(t, drawMode::temporary);
    s.engine.engineCall(s.common.selDrawLine, rubber.x1, rubber.y1, rubber.x2, rubber.y2);
    rubber.shown = !rubber.shown;
}

// The rubber line follows the point input while TRACR has it on.
void readUntilDone(Tracr& t) {
    RubberLine rubber;
    t.frame.showRubber = t.rubberOn != 0 ? 1 : 0;
    // A free end beyond the engine range is never drawn, so the loop's idea of
    // what is shown is checked against the line's own.
    t.frame.drawRubber = [&t, &rubber](bool shown) {
        if (shown == rubber.shown) {
            toggleRubber(t, rubber);
        }
    };
    readPointEvents(t.s, t.frame);
    t.frame.drawRubber = nullptr;
}

// Returns false when the point is refused and the input goes on. The free end is
// taken from the point as finally accepted, after the node snap, so that a click
// is bent from where it was made.
bool acceptPoint(Tracr& t) {
    Session& s = t.s;
    CommonBlock& c = s.common;
    Frame& f = t.frame;
    if (!applyRunningSnap(s, f) && c.cursorMode == cursorMode::snapToNode) {
        snapToNearestNode(s, f);
    }
    if (f.leaveFlag != 0 || f.stepBack != 0) {
        return true;
    }
    if (t.stage == 2 && t.rubberOn != 0 && freeEndGuided(t)) {
        const Point end = freeEndOf(t);
        if (!inEngineRange(c, end)) {
            playSound(s, Sound::refuse);
            f.pointDone = 0;
            return false;
        }
        c.cursorX = end.x;
        c.cursorY = end.y;
    }
    f.lastX = c.cursorX;
    f.lastY = c.cursorY;
    return true;
}
} // namespace

void tracrPointInput(Tracr& t) {
    Session& s = t.s;
    CommonBlock& c = s.common;
    Frame& f = t.frame;
    c.inputState = 1;
    f.workX = c.cursorX;
    f.workY = c.cursorY;
    setEngineCursor(s, f);
    if (f.lockOn == 0) {
        f.originX = c.cursorX;
        f.originY = c.cursorY;
    }
    f.pointDone = 0;
    f.snapChoicePending = false;
    f.snapMarker.reset();
    do {
        readUntilDone(t);
    } while (!acceptPoint(t));
}

} // namespace quelmar
