#pragma once
// Curves drawn as chains of lines: each chain's points lie on the curve and
// no chord strays from the curve by more than the tolerance the caller gives
// (in the curve's own units). An ellipse, an elliptic arc and a B-spline
// (rational or not), for the import of curves that the table cannot hold.

#include "state/point.h"

#include <vector>

namespace quelmar {

// The chords that an arc of `radius` over `sweep` radians needs so that each
// deviates from it by at most `tolerance`: a chord of the angle a deviates by
// r (1 - cos(a / 2)). At least one.
int ChordsWithin(double radius, double sweep, double tolerance);

// The ellipse of centre `centre`, major axis from the centre to centre +
// `major` and minor axis `ratio` times as long along `minorDirection` (a unit
// vector at right angles to the major axis): the points of the parameters
// from `start` to `end` radians (end taken past start by up to a full turn;
// ends that meet give the whole ellipse).
struct EllipseCurve {
    PrecisePoint centre, major, minorDirection;
    double ratio = 1;
    double start = 0, end = 0;
};
std::vector<PrecisePoint> FlattenEllipse(const EllipseCurve& ellipse, double tolerance);

// A B-spline of `degree` with its knot vector and control points; weights,
// when as many as the control points, make it rational. The curve runs over
// the knots from knots[degree] to knots[count of control points].
struct SplineCurve {
    int degree = 3;
    std::vector<double> knots;
    std::vector<PrecisePoint> controlPoints;
    std::vector<double> weights;
};
// The spline of `degree` (less where there are too few points) through every
// point of `points` in turn: parameters spaced as the chords between the
// points, knots averaged from them, clamped at both ends.
SplineCurve SplineThroughPoints(const std::vector<PrecisePoint>& points, int degree);
// Empty for a spline whose knots do not match its degree and control points.
std::vector<PrecisePoint> FlattenSpline(const SplineCurve& spline, double tolerance);

} // namespace quelmar
