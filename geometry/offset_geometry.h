#pragma once
// The offsets and on-element tests that the fillet and outline commands share:
// a line moved sideways, a circle grown or shrunk about its centre, whether a
// point lies within a segment, whether a direction lies within an arc's sweep,
// and an arc's counterpart at a gap.
// Lengths are millimetres, angles degrees (0..360).

#include "geometry/plane_geometry.h"

namespace quelmar {

struct Segment {
    PrecisePoint start, end;
};

// The line start->end moved by d to its right-hand side (d < 0: to its left).
// A line of no length has no side; it stays where it is.
Segment offsetLine(PrecisePoint start, PrecisePoint end, double d);

// Whether the segment start->end has no length, as the entity pick measures it
// (the squared length is 0 as a real32): such a line has no sides.
bool hasNoLength(PrecisePoint start, PrecisePoint end);

// Two x values this close count as equal when three points are ordered along a
// segment, so that a vertical segment is ordered by y despite rounding.
inline constexpr double segmentOrderTolerance = 0.0001;

// Whether the point lies within the segment a->b: the three points ordered by x
// (by y where their x values differ by no more than segmentOrderTolerance), the
// point is the middle one, exactly. An end point counts as within.
bool withinSegment(PrecisePoint point, PrecisePoint a, PrecisePoint b);

// An arc's circle with its radius changed by d: same centre and angles, radius
// |radius + d|, start and end on the new circle at the arc's start and end
// angles. A radius that comes out 0 is no circle. The offset circle encloses
// the arc's centre side when its radius is not radius + d, that is when d < 0
// and |d| > radius: the circle of radius |d| - radius around the same centre.
struct OffsetCircle {
    bool exists = false;
    bool enclosing = false;
    PrecisePoint centre;
    double radius = 0;
    double startDegrees = 0, endDegrees = 0;
    PrecisePoint start, end;
};
OffsetCircle offsetCircle(PrecisePoint centre, double radius, double startDegrees,
                          double endDegrees, double d, real32 piValue);

// An arc whose end is its start: equal angles, or the end a whole turn on.
inline bool fullSweep(double startDegrees, double endDegrees) {
    return endDegrees - 360.0 == startDegrees || startDegrees == endDegrees;
}

// Whether the direction theta lies within the sweep of an arc that runs
// counter-clockwise from startDegrees to endDegrees. The test is strict for an
// arc below 0 degrees' crossing; an arc through 0 degrees is refused only
// strictly between its end and its start, so its own end directions count as
// within. An arc whose end is its start (equal angles, or the end a whole turn
// on) is a full circle and holds every direction.
bool withinSweep(double theta, double startDegrees, double endDegrees);

// An offset radius that comes out nearer 0 than this is 0: such an arc would draw
// as a dot, and a gap equal to the radius must vanish the arc whatever the
// rounding of radius + gap makes of it.
inline constexpr double vanishTolerance = 0.001;

// The radius of an arc's circle moved outwards by gap (inwards for a negative
// gap): radius + gap, or 0 within vanishTolerance of 0. At 0 or below the arc has
// no counterpart on that side.
double offsetRadius(double radius, double gap);

// An arc's counterpart at a signed gap: same centre and angles, the offset
// radius, start and end on the new circle at the arc's start and end angles; a
// full circle's end is its start, exactly. It does not exist where the radius
// vanishes (see offsetRadius).
struct ArcOffset {
    bool exists = false;
    double radius = 0;
    PrecisePoint start, end;
};
ArcOffset offsetArc(PrecisePoint centre, double radius, double startDegrees, double endDegrees,
                    double gap, real32 piValue);

} // namespace quelmar
