#include "geometry/joint_geometry.h"
#include "geometry/offset_geometry.h"

namespace quelmar {

namespace {
Arc circleOf(const JointElement& e) {
    return {e.centre, e.radius, e.start, e.end};
}

// Two candidates equally near the moved end lie either side of it, as where the
// contour turns straight back: the one on the arc as it stands is where the two
// elements cross, the other lies on the arc's extension past its end, and taking
// that one would run the outline out and back over itself.
Crossing chosen(const CandidatePair& candidates, const JointElement& arc, real32 piValue) {
    if (!candidates.found) {
        return {};
    }
    const double first = directionFrom(arc.centre, candidates.first, piValue);
    const double second = directionFrom(arc.centre, candidates.second, piValue);
    if (angularDistance(first, arc.movingDegrees) == angularDistance(second, arc.movingDegrees)) {
        const bool firstOn = withinSweep(first, arc.startDegrees, arc.endDegrees);
        const bool secondOn = withinSweep(second, arc.startDegrees, arc.endDegrees);
        if (secondOn && !firstOn) {
            return {true, candidates.second};
        }
    }
    return {true, nearestInAngle(candidates, arc.centre, arc.movingDegrees, piValue)};
}
} // namespace

Crossing jointPoint(const JointElement& first, const JointElement& second, double limitX,
                    double limitY, real32 piValue) {
    if (!first.isArc && !second.isArc) {
        return lineLineIntersection(first.start, first.end, second.start, second.end, limitX,
                                    limitY);
    }
    if (!first.isArc) {
        return chosen(lineArcIntersection(first.start, first.end, second.centre, second.radius),
                      second, piValue);
    }
    if (!second.isArc) {
        return chosen(lineArcIntersection(second.start, second.end, first.centre, first.radius),
                      first, piValue);
    }
    return chosen(arcArcIntersection(circleOf(first), circleOf(second), piValue), first, piValue);
}

} // namespace quelmar
