/*
 * Moves a segment sideways by d along its unit normal.
 */
#include "geometry/offset_geometry.h"

#include <cmath>

namespace quelmar {

Segment offsetLine(Point start, Point end, real32 d) {
    const real32 dx = end.x - start.x, dy = end.y - start.y;
    const real32 length = std::sqrt(dx * dx + dy * dy);
    if (length == 0) {
        return {start, end};
    }
    // This is (dx, dy) turned clockwise and scaled to d: a line along +x with d = 2 moves by (0,
    // -2).
    const real32 wx = d / length * dy, wy = d / length * -dx;
    return {{start.x + wx, start.y + wy}, {end.x + wx, end.y + wy}};
}

} // namespace quelmar
