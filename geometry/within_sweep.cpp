/*
 * Tests whether a direction lies in an arc's sweep.
 */
#include "geometry/offset_geometry.h"

namespace quelmar {

bool withinSweep(double theta, double startDegrees, double endDegrees) {
    if (fullSweep(startDegrees, endDegrees)) {
        return true;
    }
    // The sweep runs through 0 degrees: from 350 to 10, 5 is inside and 180 is not.
    if (endDegrees < startDegrees) {
        return !(endDegrees < theta && theta < startDegrees);
    }
    return startDegrees < theta && theta < endDegrees;
}

} // namespace quelmar
