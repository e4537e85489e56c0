/*
 * Measures both candidates' directions from the centre and compares their distances from the given
 * angle; the strict comparison lets only a truly nearer second candidate win.
 */
#include "geometry/joint_geometry.h"

namespace quelmar {

PrecisePoint nearestInAngle(const CandidatePair& candidates, PrecisePoint centre, double degrees,
                            real32 piValue) {
    const auto apart = [&](PrecisePoint p) {
        return angularDistance(vectorAngle(p.x - centre.x, p.y - centre.y, piValue), degrees);
    };
    return apart(candidates.second) < apart(candidates.first) ? candidates.second
                                                              : candidates.first;
}

} // namespace quelmar
