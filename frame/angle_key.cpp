#include "frame/keys.h"
#include "runtime/number_forms.h"

#include <cmath>

namespace quelmar {

namespace {
// Whole turns are taken off until the angle lies in 0..360, 360 itself staying
// 360; done by remainder, since adding 360 at a time never ends for a huge value.
real32 normalisedLockAngle(real32 angle) {
    if (angle < 0) {
        angle = std::fmod(angle, 360.0f);
        return angle < 0 ? angle + 360.0f : 0.0f;
    }
    if (angle > 360.0f) {
        angle = std::fmod(angle, 360.0f);
        return angle == 0 ? 360.0f : angle;
    }
    return angle;
}
} // namespace

bool angleKey(Session& s, Frame& f) {
    CommonBlock& c = s.common;
    c.inputText = text(8, ' ');
    c.promptText = "Enter angle in degrees";
    askText(s);
    if (c.inputText.empty()) {
        return false;
    }
    c.lockAngle = normalisedLockAngle(textToNumber(c.inputText));
    f.lockRadians = c.lockAngle * c.piValue / 180.0f;
    return true;
}

} // namespace quelmar
