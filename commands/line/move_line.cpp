#include "commands/line/tracr_state.h"

namespace quelmar {

namespace {
// Returns false when the user left.
bool digitizePoint(Tracr& t, const text& prompt, Point& point) {
    Session& s = t.s;
    showCommandPrompt(s, prompt);
    tracrPointInput(t);
    if (t.frame.leaveFlag != 0) {
        leaveFunction(t);
        return false;
    }
    point = {s.common.cursorX, s.common.cursorY};
    return true;
}
} // namespace

// The line moves by the step from a reference point to its new place.
void moveLine(Tracr& t) {
    const std::optional<PickedLine> line = pickForEdit(t);
    if (!line) {
        return;
    }
    Point reference, target;
    if (!digitizePoint(t, "Digitize Reference point of line. Use Right mouse key to Abort",
                       reference) ||
        !digitizePoint(t, "Digitize New point for Reference . Use Right mouse key to Abort",
                       target)) {
        return;
    }
    const SavedSettings saved = borrowSettings(t, line->look);
    removeFromScreen(t, *line);
    const real32 dx = target.x - reference.x, dy = target.y - reference.y;
    storeLineInRow(t, line->row, {line->p1.x + dx, line->p1.y + dy},
                   {line->p2.x + dx, line->p2.y + dy});
    putBackSettings(t, saved);
}

} // namespace quelmar
