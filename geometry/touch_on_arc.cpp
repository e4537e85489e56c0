/*
 * Intersects the probe with the arc's whole circle, takes the first point that lies on the probe
 * within the tolerance, and keeps it only if its direction from the arc's centre is within the
 * sweep.
 */
#include "geometry/touching_circles.h"

namespace quelmar {

std::optional<PrecisePoint> touchOnArc(const Arc& probe, const ArcElement& arc, real32 piValue) {
    const std::optional<PrecisePoint> touch =
        touchPoint(arcArcIntersection(probe, arc.circle, piValue), probe.centre, probe.radius,
                   arcTouchTolerance);
    if (!touch || !withinSweep(directionFrom(arc.circle.centre, *touch, piValue), arc.startDegrees,
                               arc.endDegrees)) {
        return std::nullopt;
    }
    return touch;
}

} // namespace quelmar
