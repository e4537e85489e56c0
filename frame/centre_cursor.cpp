/*
 * Puts the cursor and the working point at the middle of the window: edges at 100 and 300 give 200
 * * 0.5 + 100 = 200 engine units.
 */
#include "frame/frame.h"

namespace quelmar {

void centreCursor(Session& s, Frame& f) {
    CommonBlock& c = s.common;
    int16 xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    s.engine.engineCall(c.selGetWindow, xMin, yMin, xMax, yMax);
    c.cursorX =
        toMillimetres(c, static_cast<real32>(xMax - xMin) * 0.5f + static_cast<real32>(xMin));
    c.cursorY =
        toMillimetres(c, static_cast<real32>(yMax - yMin) * 0.5f + static_cast<real32>(yMin));
    f.workX = c.cursorX;
    f.workY = c.cursorY;
}

} // namespace quelmar
