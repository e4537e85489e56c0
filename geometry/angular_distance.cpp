/*
 * Gives the smaller angle between two directions that differ by at most 360 degrees: 350 and 10
 * are 340 apart, so the result is 20.
 */
#include "geometry/joint_geometry.h"

#include <cmath>

namespace quelmar {

real32 angularDistance(real32 aDegrees, real32 bDegrees) {
    const real32 apart = std::fabs(aDegrees - bDegrees);
    return apart > 180.0f ? 360.0f - apart : apart;
}

} // namespace quelmar
