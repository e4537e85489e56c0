/*
 * Picks the intersection point that lies on a circle, trying the pair in order, so the first wins
 * when both qualify.
 */
#include "geometry/touching_circles.h"

#include <cmath>

namespace quelmar {

std::optional<PrecisePoint> touchPoint(const CandidatePair& pair, PrecisePoint centre,
                                       double radius, double tolerance) {
    if (!pair.found) {
        return std::nullopt;
    }
    for (const PrecisePoint p : {pair.first, pair.second}) {
        const double dx = p.x - centre.x, dy = p.y - centre.y;
        // With radius 10 and tolerance 0.001, a distance of 10.0008 passes and 10.002 does not.
        if (std::fabs(std::sqrt(dx * dx + dy * dy) - radius) <= tolerance) {
            return p;
        }
    }
    return std::nullopt;
}

} // namespace quelmar
