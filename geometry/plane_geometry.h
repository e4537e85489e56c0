#pragma once
// The plane geometry that the outline, dimension, fillet and line commands share:
// the direction of a vector, the turn of a point about a centre, and the
// intersections of two lines, of a line with a circle and of two circles.
// Lengths are millimetres, angles degrees (0..360); degrees and radians convert
// with the COMMON block's piValue, which the caller passes.

#include "state/point.h"

namespace quelmar {

// An arc or circle as the intersections see it: its centre and radius, and its
// start and end points (which only matter when both arcs lie on the same circle).
struct Arc {
    Point centre;
    real32 radius = 0;
    Point start, end;
};

// The one point where two lines cross. When none is found the point is (0, 0),
// the value that has always stood for "no intersection".
struct Crossing {
    bool found = false;
    Point point;
};

// Two candidate points in a fixed order; a caller that needs one chooses. When
// none is found both are (0, 0).
struct CandidatePair {
    bool found = false;
    Point first, second;
};

// A line counts as vertical or horizontal, two coordinates or two radii count as
// equal, when they differ by less than this: the rounding of single-precision
// millimetre values on the sheet stays well below it.
inline constexpr real32 equalTolerance = 0.0001f;

// A line that misses a circle by at most this much touches it, so that a line
// drawn tangent to a circle is found tangent despite rounding.
inline constexpr real32 touchTolerance = 0.01f;

// Radians of an angle in degrees, and back.
inline real32 toRadians(real32 degrees, real32 piValue) {
    return degrees * piValue / 180.0f;
}
inline real32 toDegrees(real32 radians, real32 piValue) {
    return radians / piValue * 180.0f;
}

// The direction of (dx, dy) in degrees, 0..360; (0, 0) gives 90.
real32 vectorAngle(real32 dx, real32 dy, real32 piValue);
// An angle of 0..360 degrees turned on by 0..360 more, a full turn less when
// that passes 360.
inline real32 turnedDegrees(real32 degrees, real32 turn) {
    const real32 turned = degrees + turn;
    return turned > 360.0f ? turned - 360.0f : turned;
}

// The point turned counter-clockwise about the centre by the angle in degrees.
Point rotatePoint(Point point, Point centre, real32 degrees, real32 piValue);

// The crossing of the infinite lines P1->P2 and Q1->Q2. Parallel lines, a
// crossing outside the sheet (0..limitX, 0..limitY) and a crossing exactly at the
// origin are none.
Crossing lineLineIntersection(Point p1, Point p2, Point q1, Point q2, real32 limitX, real32 limitY);

// The infinite line P1->P2 and the circle about the centre: the candidate met
// first going from P1 towards P2 comes first. A line that touches the circle, or
// misses it by at most touchTolerance, gives the touching point twice.
CandidatePair lineArcIntersection(Point p1, Point p2, Point centre, real32 radius, real32 piValue);

// The circles of two arcs. The first candidate lies left of the direction from
// the first centre to the second when that direction is below 180 degrees, right
// of it otherwise; circles that touch give the touching point twice. Nested
// circles that do not meet, and concentric ones, are none. Two arcs on the same
// circle meet only where the first one's start is the second one's end, or the
// first one's end the second one's start; that point is given twice.
CandidatePair arcArcIntersection(const Arc& first, const Arc& second, real32 piValue);

} // namespace quelmar
