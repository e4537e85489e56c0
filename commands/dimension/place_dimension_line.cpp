/*
 * Chooses the kind of a dimension and computes its line. placeDimensionLine hands the sine of the
 * across direction to kindOf, whose answer decides whether the offset runs along that direction or
 * along a plain axis.
 */
#include "commands/dimension/dimension_rules.h"

#include <cmath>

namespace quelmar {

namespace {
DimensionKind kindOf(Point p1, Point p2, Point reference, Point height, double acrossSine,
                     real32 piValue) {
    if (p1.x == p2.x) {
        return DimensionKind::vertical;
    }
    if (p1.y == p2.y) {
        return DimensionKind::horizontal;
    }
    const int octant = octantOf(directionFrom(precise(reference), precise(height), piValue));
    if (octant == 1 || octant == 5) {
        return DimensionKind::vertical;
    }
    if (octant == 3 || octant == 7) {
        return DimensionKind::horizontal;
    }
    // Only diagonal octants get here; the guard keeps across.y, the divisor of t, away from zero.
    return std::fabs(acrossSine) < alignedGuard ? DimensionKind::vertical : DimensionKind::aligned;
}
} // namespace

DimensionLine placeDimensionLine(Point p1, Point p2, Point reference, Point height,
                                 real32 piValue) {
    const PrecisePoint start = precise(p1), end = precise(p2);
    const PrecisePoint r = precise(reference), h = precise(height);
    const double acrossDegrees = turnedDegrees(directionFrom(start, end, piValue), 90.0);
    const double acrossRadians = toRadians(acrossDegrees, piValue);
    const PrecisePoint across{std::cos(acrossRadians), std::sin(acrossRadians)};

    const DimensionKind kind = kindOf(p1, p2, reference, height, across.y, piValue);
    if (kind == DimensionKind::vertical) {
        // The line runs through H itself; within this kind R changes only the offset.
        return {kind, storedReal(h.x - r.x), {1, 0}, {height.x, p1.y}, {height.x, p2.y}};
    }
    if (kind == DimensionKind::horizontal) {
        return {kind, storedReal(h.y - r.y), {0, 1}, {p1.x, height.y}, {p2.x, height.y}};
    }
    // t brings the end belonging to R to the y of H, whose x plays no part: P1 (0, 0), P2 = R (10,
    // 10) and H (5, 20) give t = 10 / 0.707 = 14.14, D1 (-10, 10) and D2 (0, 20).
    const double t = (h.y - r.y) / across.y;
    return {kind, storedReal(t), stored(across),
            stored({start.x + t * across.x, start.y + t * across.y}),
            stored({end.x + t * across.x, end.y + t * across.y})};
}

} // namespace quelmar
