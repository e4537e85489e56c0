/*
 * Measures how far each candidate's direction from the centre lies from the wanted angle and keeps
 * the nearer; their distance from the centre plays no part.
 */
#include "geometry/joint_geometry.h"

namespace quelmar {

Point nearestInAngle(const CandidatePair& candidates, Point centre, real32 degrees,
                     real32 piValue) {
    const auto apart = [&](Point p) {
        return angularDistance(vectorAngle(p.x - centre.x, p.y - centre.y, piValue), degrees);
    };
    return apart(candidates.second) < apart(candidates.first) ? candidates.second
                                                              : candidates.first;
}

} // namespace quelmar
