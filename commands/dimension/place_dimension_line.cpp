/*
 * Finds where a dimension line lies from the two measured points, the reference point and the
 * height point. kindOf settles the kind first; the measured points are then shifted onto the line,
 * d1 from p1 and d2 from p2.
 */
#include "commands/dimension/dimension_rules.h"

#include <cmath>

namespace quelmar {

namespace {
DimensionKind kindOf(Point p1, Point p2, Point reference, Point height, real32 acrossSine,
                     real32 piValue) {
    if (p1.x == p2.x) {
        return DimensionKind::vertical;
    }
    if (p1.y == p2.y) {
        return DimensionKind::horizontal;
    }
    // A height mostly sideways of the reference, octants 1 and 5 around 0 and 180 degrees, gives a
    // vertical line; octants 3 and 7, around 90 and 270, give a horizontal one.
    const int octant =
        octantOf(vectorAngle(height.x - reference.x, height.y - reference.y, piValue));
    if (octant == 1 || octant == 5) {
        return DimensionKind::vertical;
    }
    if (octant == 3 || octant == 7) {
        return DimensionKind::horizontal;
    }
    // The aligned case divides by this sine, so a line too near to upright is taken as vertical.
    return std::fabs(acrossSine) < alignedGuard ? DimensionKind::vertical : DimensionKind::aligned;
}
} // namespace

DimensionLine placeDimensionLine(Point p1, Point p2, Point reference, Point height,
                                 real32 piValue) {
    const real32 acrossDegrees =
        turnedDegrees(vectorAngle(p2.x - p1.x, p2.y - p1.y, piValue), 90.0f);
    const real32 acrossRadians = toRadians(acrossDegrees, piValue);
    const Point across{std::cos(acrossRadians), std::sin(acrossRadians)};

    const DimensionKind kind = kindOf(p1, p2, reference, height, across.y, piValue);
    if (kind == DimensionKind::vertical) {
        return {kind, height.x - reference.x, {1, 0}, {height.x, p1.y}, {height.x, p2.y}};
    }
    if (kind == DimensionKind::horizontal) {
        return {kind, height.y - reference.y, {0, 1}, {p1.x, height.y}, {p2.x, height.y}};
    }
    // The distance along across that brings the reference to the height's y: 10 units up with
    // across.y 0.5 gives t = 20.
    const real32 t = (height.y - reference.y) / across.y;
    return {kind,
            t,
            across,
            {p1.x + t * across.x, p1.y + t * across.y},
            {p2.x + t * across.x, p2.y + t * across.y}};
}

} // namespace quelmar
