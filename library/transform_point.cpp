/*
 * Carries a point from base (x0, y0) to base (x1, y1); unless mode is 0 it is also scaled, then
 * turned by angle in radians.
 */
#include "library/library.h"

#include <cmath>

namespace quelmar {

void TransformPoint(real32 x0, real32 y0, real32 x1, real32 y1, real32 angle, real32 sx, real32 sy,
                    real32 mode, real32& x, real32& y) {
    if (mode == 0) {
        x = x - x0 + x1;
        y = y - y0 + y1;
        return;
    }
    if (angle == 0) {
        x = (x - x0) * sx + x1;
        y = (y - y0) * sy + y1;
        return;
    }
    // Both offsets are taken before x is overwritten.
    const real32 u = (x - x0) * sx;
    const real32 v = (y - y0) * sy;
    const real32 c = std::cos(angle);
    const real32 sn = std::sin(angle);
    x = u * c - v * sn + x1;
    y = u * sn + v * c + y1;
}

} // namespace quelmar
