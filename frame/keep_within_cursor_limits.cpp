#include "frame/point_aids.h"

#include <algorithm>

namespace quelmar {

void keepWithinCursorLimits(Session& s) {
    CommonBlock& c = s.common;
    // The upper limit first: a limit below 0 then still leaves the cursor at 0.
    c.cursorX = std::max(0.0f, std::min(c.cursorX, c.cursorLimitX));
    c.cursorY = std::max(0.0f, std::min(c.cursorY, c.cursorLimitY));
}

} // namespace quelmar
