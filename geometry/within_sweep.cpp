/*
 * Tests a direction against a sweep; full circles go first, since equal angles would fail the
 * strict test at the end.
 */
#include "geometry/offset_geometry.h"

namespace quelmar {

bool withinSweep(real32 theta, real32 startDegrees, real32 endDegrees) {
    if (fullSweep(startDegrees, endDegrees)) {
        return true;
    }
    if (endDegrees < startDegrees) {
        // From 350 to 10, this refuses only the angles between 10 and 350.
        return !(endDegrees < theta && theta < startDegrees);
    }
    return startDegrees < theta && theta < endDegrees;
}

} // namespace quelmar
