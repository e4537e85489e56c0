#include "frame/frame.h"

namespace quelmar {

void centreCursor(Session& s, Frame& f) {
    CommonBlock& c = s.common;
    int16 xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    s.engine.engineCall(c.selGetWindow, xMin, yMin, xMax, yMax);
    c.cursorX =
        (static_cast<real32>(xMax - xMin) * 0.5f + static_cast<real32>(xMin)) / c.engineScale;
    c.cursorY =
        (static_cast<real32>(yMax - yMin) * 0.5f + static_cast<real32>(yMin)) / c.engineScale;
    f.workX = c.cursorX;
    f.workY = c.cursorY;
}

} // namespace quelmar
