/*
 * Gives the smaller angle between two directions at most a full turn apart: 350 and 10 give 360 -
 * 340 = 20.
 */
#include "geometry/joint_geometry.h"

#include <cmath>

namespace quelmar {

double angularDistance(double aDegrees, double bDegrees) {
    const double apart = std::fabs(aDegrees - bDegrees);
    return apart > 180.0 ? 360.0 - apart : apart;
}

} // namespace quelmar
