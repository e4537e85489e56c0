/*
 * Shifts the centre to the origin, applies the rotation matrix and shifts back; about the origin,
 * 90 degrees takes (1, 0) to nearly (0, 1).
 */
#include "geometry/plane_geometry.h"

#include <cmath>

namespace quelmar {

PrecisePoint rotatePoint(PrecisePoint point, PrecisePoint centre, double degrees, real32 piValue) {
    const double theta = toRadians(degrees, piValue);
    const double u = point.x - centre.x;
    const double v = point.y - centre.y;
    const double c = std::cos(theta);
    const double sn = std::sin(theta);
    return {u * c - v * sn + centre.x, u * sn + v * c + centre.y};
}

} // namespace quelmar
