/*
 * Turns a point about a centre with the standard rotation matrix, working on offsets from the
 * centre and adding it back.
 */
#include "geometry/plane_geometry.h"

#include <cmath>

namespace quelmar {

Point rotatePoint(Point point, Point centre, real32 degrees, real32 piValue) {
    const real32 theta = toRadians(degrees, piValue);
    const real32 u = point.x - centre.x;
    const real32 v = point.y - centre.y;
    const real32 c = std::cos(theta);
    const real32 sn = std::sin(theta);
    return {u * c - v * sn + centre.x, u * sn + v * c + centre.y};
}

} // namespace quelmar
