/*
 * Measures a counter-clockwise turn: 350 to 10 gives 360 - 350 + 10 = 20.
 */
#include "geometry/sweep_geometry.h"

namespace quelmar {

double sweepDegrees(double from, double to) {
    return from <= to ? to - from : 360.0 - from + to;
}

} // namespace quelmar
