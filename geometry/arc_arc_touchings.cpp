/*
 * Finds circles of a given radius that touch two arcs. Their centres lie where an offset circle of
 * one arc meets an offset circle of the other, so each combination is intersected and both meeting
 * points are tried as centres against the arcs themselves. A centre that fails stays in its pair
 * with a touch left empty.
 */
#include "geometry/touching_circles.h"

namespace quelmar {

namespace {
TouchingCircle tryCentre(PrecisePoint centre, const ArcElement& first, const ArcElement& second,
                         double radius, real32 piValue) {
    const Arc probe = probeCircle(centre, radius);
    TouchingCircle t{centre, touchOnArc(probe, first, piValue), {}};
    // An empty touchFirst therefore means that the second arc was not tried.
    if (t.touchFirst) {
        t.touchSecond = touchOnArc(probe, second, piValue);
    }
    return t;
}
} // namespace

std::vector<TouchingPair> arcArcTouchings(const ArcElement& first, const ArcElement& second,
                                          double radius, real32 piValue) {
    std::vector<TouchingPair> pairs;
    const std::array<OffsetCircle, 2> firstOffsets = offsetCirclesOf(first, radius, piValue);
    const std::array<OffsetCircle, 2> secondOffsets = offsetCirclesOf(second, radius, piValue);
    for (const OffsetCircle& a : firstOffsets) {
        for (const OffsetCircle& b : secondOffsets) {
            if (!a.exists || !b.exists) {
                continue;
            }
            // Offset circles that just touch give one centre twice, so both circles of a pair can
            // be the same.
            const CandidatePair centres = arcArcIntersection(arcOf(a), arcOf(b), piValue);
            if (!centres.found) {
                continue;
            }
            pairs.push_back({{tryCentre(centres.first, first, second, radius, piValue),
                              tryCentre(centres.second, first, second, radius, piValue)},
                             a.enclosing || b.enclosing});
        }
    }
    return pairs;
}

} // namespace quelmar
