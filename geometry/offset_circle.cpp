/*
 * Changes a circle's radius by a signed amount and places the arc's ends on the result at
 * unchanged angles.
 */
#include "geometry/offset_geometry.h"

#include <cmath>

namespace quelmar {

OffsetCircle offsetCircle(PrecisePoint centre, double radius, double startDegrees,
                          double endDegrees, double d, real32 piValue) {
    OffsetCircle circle;
    circle.centre = centre;
    circle.radius = std::fabs(radius + d);
    circle.startDegrees = startDegrees;
    circle.endDegrees = endDegrees;
    circle.exists = circle.radius != 0;
    // Only a negative sum is altered by fabs: radius 5 with d = -8 gives 3 instead of -3, so the
    // circle is enclosing.
    circle.enclosing = circle.radius != radius + d;
    const double a1 = toRadians(startDegrees, piValue), a2 = toRadians(endDegrees, piValue);
    circle.start = {centre.x + circle.radius * std::cos(a1),
                    centre.y + circle.radius * std::sin(a1)};
    circle.end = {centre.x + circle.radius * std::cos(a2), centre.y + circle.radius * std::sin(a2)};
    return circle;
}

} // namespace quelmar
