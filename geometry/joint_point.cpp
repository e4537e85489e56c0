#include "geometry/joint_geometry.h"

namespace quelmar {

namespace {
Arc circleOf(const JointElement& e) {
    return {e.centre, e.radius, e.start, e.end};
}

Crossing chosen(const CandidatePair& candidates, const JointElement& arc, real32 piValue) {
    if (!candidates.found) {
        return {};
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
