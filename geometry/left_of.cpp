/*
 * Decides sides by a cross product's sign; a point on the line is not left.
 */
#include "geometry/sweep_geometry.h"

namespace quelmar {

bool leftOf(Point point, Point from, Point to) {
    const real32 cross =
        (to.x - from.x) * (point.y - from.y) - (to.y - from.y) * (point.x - from.x);
    return cross > 0;
}

} // namespace quelmar
