/*
 * Builds the similarities for moving, turning, mirroring and scaling, and applies them to points
 * and directions. The matrix serves points, while turn, factor and mirrored tell the same
 * placement to angles and lengths, so a builder has to set both alike.
 */
#include "commands/modify/placement.h"

#include "geometry/plane_geometry.h"

#include <cmath>

namespace quelmar {

namespace {
// The linear part applied about a fixed point.
Similarity about(PrecisePoint fixed, Similarity p) {
    // Chosen so that the fixed point maps to itself: scaling by 3 about (2, 0) gives dx = 2 - 6 =
    // -4, and 3 * 2 - 4 is 2 again.
    p.dx = fixed.x - (p.xx * fixed.x + p.xy * fixed.y);
    p.dy = fixed.y - (p.yx * fixed.x + p.yy * fixed.y);
    return p;
}

double fullTurnsOff(double degrees) {
    // fmod keeps the sign, so -30 comes out as -30 and a full turn makes it 330.
    const double turned = std::fmod(degrees, 360.0);
    return turned < 0 ? turned + 360.0 : turned;
}
} // namespace

Similarity translation(double dx, double dy) {
    Similarity p;
    p.dx = dx;
    p.dy = dy;
    return p;
}

Similarity rotation(PrecisePoint centre, double degrees, real32 piValue) {
    const double r = toRadians(degrees, piValue);
    const double cosine = std::cos(r), sine = std::sin(r);
    Similarity p;
    p.xx = cosine;
    p.xy = -sine;
    p.yx = sine;
    p.yy = cosine;
    p.turn = degrees;
    return about(centre, p);
}

Similarity reflection(PrecisePoint a, PrecisePoint b, real32 piValue) {
    const double lineDegrees = directionFrom(a, b, piValue);
    const double r = toRadians(2 * lineDegrees, piValue);
    const double cosine = std::cos(r), sine = std::sin(r);
    Similarity p;
    p.xx = cosine;
    p.xy = sine;
    p.yx = sine;
    p.yy = -cosine;
    p.turn = 2 * lineDegrees;
    p.mirrored = true;
    return about(a, p);
}

Similarity scaling(PrecisePoint base, double factor) {
    Similarity p;
    p.xx = p.yy = factor;
    p.factor = factor;
    return about(base, p);
}

PrecisePoint placedPoint(const Similarity& p, PrecisePoint point) {
    return {p.xx * point.x + p.xy * point.y + p.dx, p.yx * point.x + p.yy * point.y + p.dy};
}

double placedDirection(const Similarity& p, double degrees) {
    return fullTurnsOff(p.mirrored ? p.turn - degrees : p.turn + degrees);
}

} // namespace quelmar
