/*
 * Adds the gap and flattens sums near 0; clearly negative sums pass through unchanged.
 */
#include "geometry/offset_geometry.h"

#include <cmath>

namespace quelmar {

double offsetRadius(double radius, double gap) {
    const double moved = radius + gap;
    return std::fabs(moved) < vanishTolerance ? 0.0 : moved;
}

} // namespace quelmar
