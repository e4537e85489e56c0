/*
 * Asks for the cursor increment, starting from the present one, until the answer is empty,
 * unchanged or within range. A new value also sets the cursor steps and their copies.
 */
#include "frame/keys.h"
#include "frame/plain_number_text.h"
#include "runtime/number_forms.h"

#include <cmath>

namespace quelmar {

bool incrementKey(Session& s, Frame&) {
    CommonBlock& c = s.common;
    while (true) {
        c.inputText = text(8, ' ');
        c.inputText.replace(0, 8, plainNumberText(c.cursorIncrement).substr(0, 8));
        c.inputText.resize(8, ' ');
        c.promptText = "Type in cursor increment (.001-100) ";
        askText(s);
        if (c.inputText.empty()) {
            return false;
        }
        const real32 value = textToNumber(c.inputText);
        // Tested before the range, so an unchanged value ends the question and leaves the steps
        // alone.
        if (value == c.cursorIncrement) {
            return true;
        }
        // Text that is no number reads as 0 and is asked again.
        if (value < 0.001f || value > 100.0f) {
            continue;
        }
        c.cursorIncrement = value;
        const real32 step = std::fabs(value);
        c.cursorStepX = c.cursorStepY = c.stepCopyX = c.stepCopyY = step;
        return true;
    }
}

} // namespace quelmar
