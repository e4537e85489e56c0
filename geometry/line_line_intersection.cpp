/*
 * Crosses two infinite lines by sorting each into vertical, horizontal or oblique before any slope
 * is taken, which keeps zero out of the divisions. The raw crossing is then filtered: one off the
 * sheet, or exactly at the origin, is turned into none.
 */
#include "geometry/plane_geometry.h"

#include <cmath>

namespace quelmar {

namespace {
// A line that is neither vertical nor horizontal, as y = slope * x + intercept.
struct Oblique {
    double slope = 0, intercept = 0;
};

Oblique obliqueLine(PrecisePoint a, PrecisePoint b) {
    const double slope = (b.y - a.y) / (b.x - a.x);
    return {slope, a.y - slope * a.x};
}

bool isVertical(PrecisePoint a, PrecisePoint b) {
    return std::fabs(a.x - b.x) < equalTolerance;
}

bool isHorizontal(PrecisePoint a, PrecisePoint b) {
    return std::fabs(a.y - b.y) < equalTolerance;
}

// The crossing, or nothing when the lines are parallel.
Crossing crossingOfLines(PrecisePoint p1, PrecisePoint p2, PrecisePoint q1, PrecisePoint q2) {
    const bool verticalA = isVertical(p1, p2), horizontalA = isHorizontal(p1, p2);
    const bool verticalB = isVertical(q1, q2), horizontalB = isHorizontal(q1, q2);
    // A line shorter than the tolerance in both directions counts as vertical and horizontal at
    // once, so it is parallel to either kind.
    if ((verticalA && verticalB) || (horizontalA && horizontalB)) {
        return {};
    }
    if (verticalA && horizontalB) {
        return {true, {p1.x, q1.y}};
    }
    if (horizontalA && verticalB) {
        return {true, {q1.x, p1.y}};
    }
    // The other line is oblique from here on: the pairs of upright and level lines have already
    // returned.
    if (verticalA) {
        const Oblique b = obliqueLine(q1, q2);
        return {true, {p1.x, b.slope * p1.x + b.intercept}};
    }
    if (verticalB) {
        const Oblique a = obliqueLine(p1, p2);
        return {true, {q1.x, a.slope * q1.x + a.intercept}};
    }
    if (horizontalA) {
        const Oblique b = obliqueLine(q1, q2);
        // The slope cannot be 0 here, since a horizontal second line has returned above.
        return {true, {(p1.y - b.intercept) / b.slope, p1.y}};
    }
    if (horizontalB) {
        const Oblique a = obliqueLine(p1, p2);
        return {true, {(q1.y - a.intercept) / a.slope, q1.y}};
    }
    const Oblique a = obliqueLine(p1, p2);
    const Oblique b = obliqueLine(q1, q2);
    if (a.slope == b.slope) {
        return {};
    }
    // Slopes 1 and -1 with intercepts 0 and 4 give x = (4 - 0) / (1 + 1) = 2, and y = 2.
    const double x = (b.intercept - a.intercept) / (a.slope - b.slope);
    return {true, {x, a.slope * x + a.intercept}};
}
} // namespace

Crossing lineLineIntersection(PrecisePoint p1, PrecisePoint p2, PrecisePoint q1, PrecisePoint q2,
                              double limitX, double limitY) {
    const Crossing crossing = crossingOfLines(p1, p2, q1, q2);
    const PrecisePoint c = crossing.point;
    // Written as "inside" so that a crossing computed as not-a-number counts as outside.
    const bool onSheet = c.x >= 0 && c.x <= limitX && c.y >= 0 && c.y <= limitY;
    const bool atOrigin = c.x == 0 && c.y == 0; // (0, 0) stands for none
    if (!crossing.found || !onSheet || atOrigin) {
        return {};
    }
    return crossing;
}

} // namespace quelmar
