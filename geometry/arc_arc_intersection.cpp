#include "geometry/plane_geometry.h"

#include <cmath>

namespace quelmar {

namespace {
bool nearlySamePoint(Point a, Point b) {
    return std::fabs(a.x - b.x) <= equalTolerance && std::fabs(a.y - b.y) <= equalTolerance;
}

bool sameCircle(const Arc& a, const Arc& b) {
    return std::fabs(a.radius - b.radius) <= equalTolerance && nearlySamePoint(a.centre, b.centre);
}

// Arcs of one circle meet only where one ends and the other starts.
CandidatePair sharedEnd(const Arc& first, const Arc& second) {
    if (nearlySamePoint(first.start, second.end)) {
        return {true, first.start, first.start};
    }
    if (nearlySamePoint(first.end, second.start)) {
        return {true, first.end, first.end};
    }
    return {};
}
} // namespace

CandidatePair arcArcIntersection(const Arc& first, const Arc& second, real32 piValue) {
    if (sameCircle(first, second)) {
        return sharedEnd(first, second);
    }
    const Point m1 = first.centre;
    const real32 r1 = first.radius, r2 = second.radius;
    // Turn the second centre about the first onto the x axis through it: to the
    // right (side +1) when it lay in the upper half, to the left (side -1) otherwise.
    const real32 b = vectorAngle(second.centre.x - m1.x, second.centre.y - m1.y, piValue);
    const real32 theta = b < 180.0f ? -b : 180.0f - b;
    const real32 side = b < 180.0f ? 1.0f : -1.0f;
    const real32 d = std::fabs(rotatePoint(second.centre, m1, theta, piValue).x - m1.x);
    if (d == 0 || d - r2 - r1 > equalTolerance) {
        return {};
    }
    // Nested circles that do not meet are no intersection too (our choice, with the
    // tolerance of the test above): the formula below would otherwise give two
    // points on neither circle.
    if (std::fabs(r1 - r2) - d > equalTolerance) {
        return {};
    }
    const real32 x = (d * d + r1 * r1 - r2 * r2) / (2.0f * d);
    // Circles that touch within the tolerance meet in one point, given twice.
    const real32 h = std::fabs(x) >= r1 ? 0.0f : std::sqrt(r1 * r1 - x * x);
    const Point upper{m1.x + side * x, m1.y + h};
    const Point lower{m1.x + side * x, m1.y - h};
    return {true, rotatePoint(upper, m1, -theta, piValue), rotatePoint(lower, m1, -theta, piValue)};
}

} // namespace quelmar
