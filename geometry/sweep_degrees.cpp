/*
 * Measures a counter-clockwise sweep: 350 to 10 gives 20, equal angles give 0.
 */
#include "geometry/sweep_geometry.h"

namespace quelmar {

real32 sweepDegrees(real32 from, real32 to) {
    return from <= to ? to - from : 360.0f - from + to;
}

} // namespace quelmar
