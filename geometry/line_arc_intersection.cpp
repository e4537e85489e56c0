#include "geometry/plane_geometry.h"

#include <cmath>

namespace quelmar {

CandidatePair lineArcIntersection(Point p1, Point p2, Point centre, real32 radius, real32 piValue) {
    // Turn the line about the centre until it points straight down.
    const real32 theta = 270.0f - vectorAngle(p2.x - p1.x, p2.y - p1.y, piValue);
    const real32 d = rotatePoint(p2, centre, theta, piValue).x - centre.x;
    const real32 miss = std::fabs(d) - radius;
    if (miss > touchTolerance) {
        return {};
    }
    // A line that misses by less than the tolerance touches at the foot of the
    // perpendicular: half a chord of the absolute difference of the squares would
    // put two points off the circle instead.
    const real32 h = miss >= 0 ? 0.0f : std::sqrt(radius * radius - d * d);
    const Point upper{centre.x + d, centre.y + h};
    const Point lower{centre.x + d, centre.y - h};
    return {true, rotatePoint(upper, centre, -theta, piValue),
            rotatePoint(lower, centre, -theta, piValue)};
}

} // namespace quelmar
