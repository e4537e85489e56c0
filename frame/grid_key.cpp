/*
 * Asks for the cursor grid steps in X and Y and, in the grid cursor mode, makes them the cursor
 * steps at once.
 */
#include "frame/keys.h"
#include "runtime/number_forms.h"

namespace quelmar {

namespace {
// Asks one grid step; false when the answer was empty.
bool askGridStep(Session& s, const text& prompt, real32& step) {
    CommonBlock& c = s.common;
    c.inputText = text(8, ' ');
    c.promptText = prompt;
    askText(s);
    if (c.inputText.empty()) {
        return false;
    }
    const real32 value = textToNumber(c.inputText);
    // Zero or a negative number keeps the old step but still counts as an answer.
    if (value > 0) {
        step = value;
    }
    return true;
}
} // namespace

bool gridKey(Session& s, Frame&) {
    CommonBlock& c = s.common;
    if (!askGridStep(s, "Enter Cursor Grid step in X", c.gridStepX) ||
        !askGridStep(s, "Enter Cursor Grid step in Y", c.gridStepY)) {
        return false;
    }
    gridStepsInGridMode(c);
    return true;
}

} // namespace quelmar
