/*
 * Gives one fiftieth of the window's width, divided by engineScale: a width of 5000 at scale 10
 * gives 10.
 */
#include "frame/keys.h"

namespace quelmar {

real32 snapRadius(Session& s) {
    CommonBlock& c = s.common;
    int16 xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    s.engine.engineCall(c.selGetWindow, xMin, yMin, xMax, yMax);
    return static_cast<real32>(xMax - xMin) / (c.engineScale * 50.0f);
}

} // namespace quelmar
