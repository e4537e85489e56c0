#include "geometry/plane_geometry.h"

#include <cmath>

namespace quelmar {

namespace {
bool nearlySamePoint(PrecisePoint a, PrecisePoint b) {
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
    const PrecisePoint m1 = first.centre;
    const double r1 = first.radius, r2 = second.radius;
    const PrecisePoint m2 = second.centre;
    const double d = distanceBetween(m1, m2);
    if (d == 0 || d - r2 - r1 > equalTolerance) {
        return {};
    }
    // Nested circles that do not meet are no intersection too (our choice, with the
    // tolerance of the test above): the formula below would otherwise give two
    // points on neither circle.
    if (std::fabs(r1 - r2) - d > equalTolerance) {
        return {};
    }
    const double x = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
    // Circles that touch within the tolerance meet in one point, given twice.
    const double h = std::fabs(x) >= r1 ? 0.0 : std::sqrt(r1 * r1 - x * x);
    // The points lie x along the line of the centres and h across it. No turn
    // through degrees: piValue is only near pi, and a turn with it leaves the
    // points off the circles by up to 5e-7 radians. The first candidate lies
    // left of the direction from the first centre to the second when that is
    // below 180 degrees, right of it otherwise.
    const double ex = (m2.x - m1.x) / d, ey = (m2.y - m1.y) / d;
    const double side = vectorAngle(m2.x - m1.x, m2.y - m1.y, piValue) < 180.0 ? 1.0 : -1.0;
    const double nx = -side * ey, ny = side * ex;
    const PrecisePoint base{m1.x + x * ex, m1.y + x * ey};
    return {true, {base.x + h * nx, base.y + h * ny}, {base.x - h * nx, base.y - h * ny}};
}

} // namespace quelmar
