/*
 * Moves the working point by a typed length along the lock angle, whether or not the lock is on.
 */
#include "frame/keys.h"
#include "runtime/number_forms.h"

#include <cmath>

namespace quelmar {

bool lengthKey(Session& s, Frame& f) {
    CommonBlock& c = s.common;
    c.inputText = text(8, ' ');
    c.promptText = "Enter Length of line in mm";
    askText(s);
    if (c.inputText.empty()) {
        return false;
    }
    c.moveLength = textToNumber(c.inputText) / c.unitFactor;
    // Without an angle (lockAngle below 0) nothing moves, and the length stays in moveLength
    // instead of being cleared.
    if (c.lockAngle >= 0 && c.moveLength != 0) {
        f.workX += std::cos(f.lockRadians) * c.moveLength;
        f.workY += std::sin(f.lockRadians) * c.moveLength;
        if (f.lockOn != 0) {
            projectOnLock(s, f);
        }
        showStatus(s, f);
        c.moveLength = 0;
    }
    return true;
}

} // namespace quelmar
