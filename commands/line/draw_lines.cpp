#include "commands/line/tracr_state.h"

#include "library/sound.h"
#include "state/drawing_rows.h"

namespace quelmar {

namespace {
// Returns false when the user left.
bool digitizeStart(Tracr& t) {
    Session& s = t.s;
    setStep(s, "START", tracrLocation::startPoint);
    showCommandPrompt(s, "Digitize start point of line ");
    t.frame.pastFirstStep = false;
    tracrPointInput(t);
    if (t.frame.leaveFlag != 0) {
        leaveFunction(t);
        return false;
    }
    fixStart(t, {s.common.cursorX, s.common.cursorY});
    t.stage = 2;
    t.rubberOn = 1;
    return true;
}

// The S key: the line starts again from the working point, and the cursor goes
// back to the former start point.
void restartLine(Tracr& t) {
    Frame& f = t.frame;
    f.stepBack = 0;
    const Point former = t.start;
    fixStart(t, {f.workX, f.workY});
    moveCursor(t.s, t.frame, former);
    f.lastX = t.start.x;
    f.lastY = t.start.y;
}

// Returns false when the user left.
bool digitizeEnd(Tracr& t) {
    Session& s = t.s;
    Frame& f = t.frame;
    setStep(s, "END", tracrLocation::endPoint);
    showCommandPrompt(s, "Digitize end point of line ");
    f.pastFirstStep = true;
    tracrPointInput(t);
    if (f.leaveFlag != 0) {
        leaveFunction(t);
        return false;
    }
    if (f.stepBack != 0) {
        restartLine(t);
        return true;
    }
    const Point end{s.common.cursorX, s.common.cursorY};
    // A second click on the start point ends the chain; no line of zero length.
    if (end == t.start) {
        t.stage = 1;
        t.rubberOn = 0;
        return true;
    }
    // Each segment of a chain is a step of the host's Undo.
    beginDrawingStep(s);
    storeLine(t, t.start, end);
    fixStart(t, end);
    // With the lock the rubber line stays on from the new start, but the next
    // start point is asked.
    if (f.lockOn != 0) {
        t.stage = 1;
    }
    return true;
}
} // namespace

void drawLines(Tracr& t) {
    t.stage = 1;
    t.rubberOn = 0;
    while (true) {
        if (t.stage == 1 && !digitizeStart(t)) {
            return;
        }
        if (!digitizeEnd(t)) {
            return;
        }
    }
}

void fixStart(Tracr& t, Point at) {
    t.start = at;
    t.frame.anchorX = at.x;
    t.frame.anchorY = at.y;
}

void leaveFunction(Tracr& t) {
    Frame& f = t.frame;
    markPoint(t.s, f.workX, f.workY);
    f.lastX = f.workX;
    f.lastY = f.workY;
    setStep(t.s, "EXIT LINE", tracrLocation::exit);
}

// F6: the newest line of this run goes, in every function.
void removeLastLine(Tracr& t) {
    Session& s = t.s;
    CommonBlock& c = s.common;
    if (c.entityCount <= t.startCount) {
        playSound(s, Sound::refuse);
        return;
    }
    const auto row = static_cast<int16>(c.entityCount - 1);
    c.entityCount = row;
    c.drawMode = drawMode::erase;
    drawLine(t, row);
    c.entities.clearRow(row);
    refreshFreeEntities(c);
    c.drawingChanged = drawingChangedMark;
    c.drawMode = drawMode::temporary;
    drawingStepTakenBack(s);
    markPoint(s, t.frame.workX, t.frame.workY);
    t.frame.lastX = t.frame.workX;
    t.frame.lastY = t.frame.workY;
}

} // namespace quelmar
