#pragma once
// The plane geometry that the outline, dimension, fillet and line commands share:
// the direction of a vector, the turn of a point about a centre, and the
// intersections of two lines, of a line with a circle and of two circles.
// Lengths are millimetres, angles degrees (0..360); degrees and radians convert
// with the COMMON block's piValue, which the caller passes. The arithmetic is
// done in double precision on points read from the real32 rows; the caller
// rounds to real32 once, when it stores a result.

#include "state/point.h"

#include <cmath>

namespace quelmar {

// An arc or circle as the intersections see it: its centre and radius, and its
// start and end points (which only matter when both arcs lie on the same circle).
struct Arc {
    PrecisePoint centre;
    double radius = 0;
    PrecisePoint start, end;
};

// The one point where two lines cross. When none is found the point is (0, 0),
// the value that has always stood for "no intersection".
struct Crossing {
    bool found = false;
    PrecisePoint point;
};

// Two candidate points in a fixed order; a caller that needs one chooses. When
// none is found both are (0, 0).
struct CandidatePair {
    bool found = false;
    PrecisePoint first, second;
};

// A line counts as vertical or horizontal, two coordinates or two radii count as
// equal, when they differ by less than this: the rounding of single-precision
// millimetre values on the sheet stays well below it.
inline constexpr double equalTolerance = 0.0001;

// A line that misses a circle by at most this much touches it, so that a line
// drawn tangent to a circle is found tangent despite rounding.
inline constexpr double touchTolerance = 0.01;

// Radians of an angle in degrees, and back.
inline double toRadians(double degrees, real32 piValue) {
    return degrees * static_cast<double>(piValue) / 180.0;
}
inline double toDegrees(double radians, real32 piValue) {
    return radians / static_cast<double>(piValue) * 180.0;
}

// The direction of (dx, dy) in degrees, 0..360; (0, 0) gives 90.
double vectorAngle(double dx, double dy, real32 piValue);
// The distance between two points.
inline double distanceBetween(PrecisePoint a, PrecisePoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The direction of `to` seen from `from`: vectorAngle of to - from.
inline double directionFrom(PrecisePoint from, PrecisePoint to, real32 piValue) {
    return vectorAngle(to.x - from.x, to.y - from.y, piValue);
}
// An angle of 0..360 degrees turned on by 0..360 more, a full turn less when
// that passes 360.
inline double turnedDegrees(double degrees, double turn) {
    const double turned = degrees + turn;
    return turned > 360.0 ? turned - 360.0 : turned;
}

// The point turned counter-clockwise about the centre by the angle in degrees.
PrecisePoint rotatePoint(PrecisePoint point, PrecisePoint centre, double degrees, real32 piValue);

// The crossing of the infinite lines P1->P2 and Q1->Q2. Parallel lines, a
// crossing outside the sheet (0..limitX, 0..limitY) and a crossing exactly at the
// origin are none.
Crossing lineLineIntersection(PrecisePoint p1, PrecisePoint p2, PrecisePoint q1, PrecisePoint q2,
                              double limitX, double limitY);

// The infinite line P1->P2 and the circle about the centre: the candidate met
// first going from P1 towards P2 comes first. A line that touches the circle, or
// misses it by at most touchTolerance, gives the touching point twice.
CandidatePair lineArcIntersection(PrecisePoint p1, PrecisePoint p2, PrecisePoint centre,
                                  double radius);

// The circles of two arcs. The first candidate lies left of the direction from
// the first centre to the second when that direction is below 180 degrees, right
// of it otherwise; circles that touch give the touching point twice. Nested
// circles that do not meet, and concentric ones, are none. Two arcs on the same
// circle meet only where the first one's start is the second one's end, or the
// first one's end the second one's start; that point is given twice.
CandidatePair arcArcIntersection(const Arc& first, const Arc& second, real32 piValue);

} // namespace quelmar
