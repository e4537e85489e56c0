#pragma once
// The directions about an arc's centre that the fillet commands decide with:
// which side of a line a point lies on, how far an arc sweeps, and which end of
// a line lies nearer an arc's sweep. Angles are degrees (0..360).

#include "geometry/plane_geometry.h"

namespace quelmar {

// Whether the point lies strictly left of the line from -> to: the cross
// product of (to - from) and (point - from) is positive.
bool leftOf(PrecisePoint point, PrecisePoint from, PrecisePoint to);

// The counter-clockwise sweep from the direction `from` to the direction `to`:
// to - from when from <= to, otherwise the way through 0 degrees.
double sweepDegrees(double from, double to);

enum class LineEnd { start, end };

// Two angles this close keep their order when four of them are sorted, so that
// a line end lying on an arc's end direction is not put past it by rounding.
inline constexpr double angleOrderTolerance = 0.0001;

// The end of a line that a fillet arc from startDegrees to endDegrees
// (counter-clockwise) cuts back, given the directions of the line's start and
// end point from the arc's centre. An end within the sweep (its ends included)
// is cut back, the start first. Otherwise the four angles are sorted and the
// end whose angle lies next to the sweep's ends at the smaller difference is
// taken, the positions wrapping from the fourth to the first; when the sweep's
// ends are not neighbours, or the end angle comes first and the start angle
// second, the start.
LineEnd endToTruncate(double startDegrees, double endDegrees, double startTheta, double endTheta);

} // namespace quelmar
