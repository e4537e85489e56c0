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
    const int octant =
        octantOf(vectorAngle(height.x - reference.x, height.y - reference.y, piValue));
    if (octant == 1 || octant == 5) {
        return DimensionKind::vertical;
    }
    if (octant == 3 || octant == 7) {
        return DimensionKind::horizontal;
    }
    return std::fabs(acrossSine) < alignedGuard ? DimensionKind::vertical : DimensionKind::aligned;
}
} // namespace

DimensionLine placeDimensionLine(Point p1, Point p2, Point reference, Point height,
                                 real32 piValue) {
    real32 acrossDegrees = vectorAngle(p2.x - p1.x, p2.y - p1.y, piValue) + 90.0f;
    if (acrossDegrees > 360.0f) {
        acrossDegrees -= 360.0f;
    }
    const real32 acrossRadians = toRadians(acrossDegrees, piValue);
    const Point across{std::cos(acrossRadians), std::sin(acrossRadians)};

    DimensionLine line;
    line.kind = kindOf(p1, p2, reference, height, across.y, piValue);
    switch (line.kind) {
    case DimensionKind::vertical:
        line.across = {1, 0};
        line.offset = height.x - reference.x;
        line.d1 = {height.x, p1.y};
        line.d2 = {height.x, p2.y};
        break;
    case DimensionKind::horizontal:
        line.across = {0, 1};
        line.offset = height.y - reference.y;
        line.d1 = {p1.x, height.y};
        line.d2 = {p2.x, height.y};
        break;
    case DimensionKind::aligned:
        line.across = across;
        line.offset = (height.y - reference.y) / across.y;
        line.d1 = {p1.x + line.offset * across.x, p1.y + line.offset * across.y};
        line.d2 = {p2.x + line.offset * across.x, p2.y + line.offset * across.y};
        break;
    }
    return line;
}

} // namespace quelmar
