#include "commands/line/tracr_state.h"

namespace quelmar {

// The line keeps its start point; its end point is digitized again with the
// rubber line from the start, and with the lock on it slides along the line's
// own direction. The S key does not restart the line here: the start point is
// the line's own.
void stretchLine(Tracr& t) {
    const std::optional<PickedLine> line = pickForEdit(t);
    if (!line) {
        return;
    }
    Session& s = t.s;
    CommonBlock& c = s.common;
    Frame& f = t.frame;
    const double lineDegrees = directionFrom(precise(line->p1), precise(line->p2), c.piValue);
    c.lockAngle = storedReal(lineDegrees);
    f.lockRadians = storedReal(toRadians(lineDegrees, c.piValue));
    const SavedSettings saved = borrowSettings(t, line->look);
    fixStart(t, line->p1);
    // An end point beyond what the engine can show leaves the cursor where it is.
    if (inEngineRange(c, line->p2)) {
        moveCursor(t.s, t.frame, line->p2);
    }
    t.stage = 2;
    t.rubberOn = 1;
    setStep(s, "END", tracrLocation::endPoint);
    showCommandPrompt(s, "Digitize end point of line ");
    tracrPointInput(t);
    t.rubberOn = 0;
    t.stage = 1;
    if (f.leaveFlag != 0) {
        storeLineInRow(t, line->row, line->p1, line->p2);
        putBackSettings(t, saved);
        leaveFunction(t);
        return;
    }
    const Point end{c.cursorX, c.cursorY};
    removeFromScreen(t, *line);
    storeLineInRow(t, line->row, line->p1, end);
    putBackSettings(t, saved);
}

} // namespace quelmar
