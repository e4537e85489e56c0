#include "geometry/plane_geometry.h"

#include <cmath>

namespace quelmar {

CandidatePair lineArcIntersection(PrecisePoint p1, PrecisePoint p2, PrecisePoint centre,
                                  double radius) {
    // The foot of the perpendicular from the centre, and the points at half a
    // chord either side of it along the line. No turn through degrees: piValue
    // is only near pi, and a line turned upright with it stays up to 5e-7
    // radians off, which at a tangent moves the touch point by hundredths of a
    // millimetre.
    const double dx = p2.x - p1.x, dy = p2.y - p1.y;
    const double length = std::hypot(dx, dy);
    // A line of no length points up, as vectorAngle of (0, 0) is 90.
    const double ux = length == 0 ? 0.0 : dx / length;
    const double uy = length == 0 ? 1.0 : dy / length;
    const double along = (centre.x - p1.x) * ux + (centre.y - p1.y) * uy;
    const PrecisePoint foot{p1.x + along * ux, p1.y + along * uy};
    const double d = distanceBetween(foot, centre);
    const double miss = d - radius;
    if (miss > touchTolerance) {
        return {};
    }
    // A line that misses by less than the tolerance touches at the foot of the
    // perpendicular: half a chord of the absolute difference of the squares would
    // put two points off the circle instead.
    const double h = miss >= 0 ? 0.0 : std::sqrt(radius * radius - d * d);
    return {true, {foot.x - h * ux, foot.y - h * uy}, {foot.x + h * ux, foot.y + h * uy}};
}

} // namespace quelmar
