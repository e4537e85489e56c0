/*
 * Finds circles of a given radius that touch an arc and a line segment. The centres lie where a
 * parallel to the line, one radius away, meets an offset circle of the arc. Each meeting point is
 * then tried as a centre, first against the segment and then against the arc, and one that fails
 * stays in its pair with empty touches.
 */
#include "geometry/touching_circles.h"

namespace quelmar {

namespace {
TouchingCircle tryCentre(PrecisePoint centre, const ArcElement& arc, const Segment& line,
                         double radius, real32 piValue) {
    const Arc probe = probeCircle(centre, radius);
    TouchingCircle t{centre, {}, {}};
    const std::optional<PrecisePoint> onLine =
        touchPoint(lineArcIntersection(line.start, line.end, probe.centre, probe.radius), centre,
                   radius, arcTouchTolerance);
    // A touch beyond the segment's ends counts as none, and the arc is then not tried.
    if (!onLine || !withinSegment(*onLine, line.start, line.end)) {
        return t;
    }
    // The line's touch comes first and the arc's second, the reverse of the parameter order.
    t.touchFirst = onLine;
    t.touchSecond = touchOnArc(probe, arc, piValue);
    return t;
}
} // namespace

std::vector<TouchingPair> arcLineTouchings(const ArcElement& arc, const Segment& line,
                                           double radius, real32 piValue) {
    std::vector<TouchingPair> pairs;
    // A line of no length has no sides to offset: no circle can touch it.
    if (hasNoLength(line.start, line.end)) {
        return pairs;
    }
    // The opposite signs put one parallel on each side of the line.
    const std::array<Segment, 2> lines{offsetLine(line.start, line.end, radius),
                                       offsetLine(line.start, line.end, -radius)};
    const std::array<OffsetCircle, 2> circles = offsetCirclesOf(arc, radius, piValue);
    for (const Segment& offset : lines) {
        for (const OffsetCircle& circle : circles) {
            if (!circle.exists) {
                continue;
            }
            const CandidatePair centres =
                lineArcIntersection(offset.start, offset.end, circle.centre, circle.radius);
            if (!centres.found) {
                continue;
            }
            // The flag comes from the arc's offset circle alone, whichever side of the line the
            // centre is on.
            pairs.push_back({{tryCentre(centres.first, arc, line, radius, piValue),
                              tryCentre(centres.second, arc, line, radius, piValue)},
                             circle.enclosing});
        }
    }
    return pairs;
}

} // namespace quelmar
