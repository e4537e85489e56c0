/*
 * Compares the squared distance with 0 exactly, with no tolerance.
 */
#include "geometry/offset_geometry.h"

namespace quelmar {

bool hasNoLength(Point start, Point end) {
    const real32 dx = end.x - start.x, dy = end.y - start.y;
    return dx * dx + dy * dy == 0;
}

} // namespace quelmar
