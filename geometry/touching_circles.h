#pragma once
// The circles of a radius that touch two elements (line segments, arcs within
// their sweep, circles): where their centres lie and where they touch each
// element. The fillet commands make their candidate arcs from them and the
// circle command its touching circles. Lengths are millimetres, angles
// degrees (0..360).

#include "geometry/offset_geometry.h"
#include "state/entity_rows.h"

#include <array>
#include <optional>
#include <vector>

namespace quelmar {

// An arc or circle as an element to touch: its circle, and the sweep that a
// touch point must lie within.
struct ArcElement {
    Arc circle;
    double startDegrees = 0, endDegrees = 0;
};

// An arc or circle of the table as an element: its circle as drawn (the
// radius the distance from its start point to its centre) and its sweep.
ArcElement arcElementOf(const ArcEntity& arc);

// One centre tried: where the circle about it touches the first element and,
// when it does, the second. A circle touches both when both are found.
struct TouchingCircle {
    PrecisePoint centre;
    std::optional<PrecisePoint> touchFirst, touchSecond;
    bool touchesBoth() const { return touchFirst.has_value() && touchSecond.has_value(); }
};

// The two centres where an offset of the first element meets an offset of the
// second, in the order the intersection gives them. `enclosing` when either
// offset circle encloses its element's centre side (see OffsetCircle).
struct TouchingPair {
    std::array<TouchingCircle, 2> tries;
    bool enclosing = false;
};

// A point of a line-circle intersection this close to the probe circle
// touches it, for two lines; with an arc the tolerance is tighter.
inline constexpr double lineTouchTolerance = 0.005;
inline constexpr double arcTouchTolerance = 0.001;

// The probe circle about a centre, as the intersections take it: its start
// and end at the point due east.
inline Arc probeCircle(PrecisePoint centre, double radius) {
    const PrecisePoint east{centre.x + radius, centre.y};
    return {centre, radius, east, east};
}

// An offset circle as the intersections take it.
inline Arc arcOf(const OffsetCircle& circle) {
    return {circle.centre, circle.radius, circle.start, circle.end};
}

// The first of the two points whose distance from the centre differs from the
// radius by at most the tolerance.
std::optional<PrecisePoint> touchPoint(const CandidatePair& pair, PrecisePoint centre,
                                       double radius, double tolerance);

// Where the probe circle touches the arc within its sweep (strictly, or
// anywhere on a full circle); none when it does not.
std::optional<PrecisePoint> touchOnArc(const Arc& probe, const ArcElement& arc, real32 piValue);

// The arc's circle moved out and in by the radius, in that order.
std::array<OffsetCircle, 2> offsetCirclesOf(const ArcElement& arc, double radius, real32 piValue);

// Two lines: the crossings of their offset lines at +R and -R, first line
// (+R, +R), (+R, -R), (-R, +R), (-R, -R), that lie within both offsets; for
// each, the touch points on the segments themselves. None when a line has no
// length.
std::vector<TouchingCircle> lineLineTouchings(const Segment& first, const Segment& second,
                                              double radius, double limitX, double limitY);

// An arc first, a line second: the offset line at +R and -R against the offset
// circle at +R and -R (those that exist), each pair's two centres with the
// touch point on the line segment first, then on the arc. None when the line
// has no length.
std::vector<TouchingPair> arcLineTouchings(const ArcElement& arc, const Segment& line,
                                           double radius, real32 piValue);

// Two arcs: the first's offset circles at +R and -R against the second's.
std::vector<TouchingPair> arcArcTouchings(const ArcElement& first, const ArcElement& second,
                                          double radius, real32 piValue);

} // namespace quelmar
