/*
 * Shifts both ends along the right-hand normal (dy, -dx) / length: with d = 2, (0, 0) to (10, 0)
 * moves to y = -2.
 */
#include "geometry/offset_geometry.h"

#include <cmath>

namespace quelmar {

Segment offsetLine(PrecisePoint start, PrecisePoint end, double d) {
    const double dx = end.x - start.x, dy = end.y - start.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0) {
        return {start, end};
    }
    const double wx = d / length * dy, wy = d / length * -dx;
    return {{start.x + wx, start.y + wy}, {end.x + wx, end.y + wy}};
}

} // namespace quelmar
