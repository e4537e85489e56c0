/*
 * Adds a signed gap to a radius; clearly negative sums are returned as they are.
 */
#include "geometry/offset_geometry.h"

#include <cmath>

namespace quelmar {

real32 offsetRadius(real32 radius, real32 gap) {
    const real32 moved = radius + gap;
    return std::fabs(moved) < vanishTolerance ? 0.0f : moved;
}

} // namespace quelmar
