/*
 * Takes the sign of a cross product; a point exactly on the line is not left.
 */
#include "geometry/sweep_geometry.h"

namespace quelmar {

bool leftOf(PrecisePoint point, PrecisePoint from, PrecisePoint to) {
    const double cross =
        (to.x - from.x) * (point.y - from.y) - (to.y - from.y) * (point.x - from.x);
    return cross > 0;
}

} // namespace quelmar
