/*
 * Finds circles of a given radius that touch two lines. Such a circle has its centre at that
 * radius from both, so each line is shifted to either side and the shifted lines are crossed
 * pairwise, giving up to four centres. Each centre is then tested against the original lines for
 * its touching points.
 */
#include "geometry/touching_circles.h"

#include <utility>

namespace quelmar {

namespace {
// The offsets in the order made: first line at +R and -R, second at +R and -R.
constexpr std::array<std::pair<std::size_t, std::size_t>, 4> offsetPairs{
    {{0, 2}, {0, 3}, {1, 2}, {1, 3}}};
} // namespace

std::vector<TouchingCircle> lineLineTouchings(const Segment& first, const Segment& second,
                                              double radius, double limitX, double limitY) {
    std::vector<TouchingCircle> tries;
    // A line of no length has no sides to offset: no circle can touch it.
    if (hasNoLength(first.start, first.end) || hasNoLength(second.start, second.end)) {
        return tries;
    }
    const std::array<Segment, 4> offsets{offsetLine(first.start, first.end, radius),
                                         offsetLine(first.start, first.end, -radius),
                                         offsetLine(second.start, second.end, radius),
                                         offsetLine(second.start, second.end, -radius)};
    for (const auto& [i, j] : offsetPairs) {
        const Segment& a = offsets[i];
        const Segment& b = offsets[j];
        const Crossing centre =
            lineLineIntersection(a.start, a.end, b.start, b.end, limitX, limitY);
        // The shift is purely sideways, so a centre within the shifted segment has its
        // perpendicular foot within the original one.
        if (!centre.found || !withinSegment(centre.point, a.start, a.end) ||
            !withinSegment(centre.point, b.start, b.end)) {
            continue;
        }
        const Arc probe = probeCircle(centre.point, radius);
        TouchingCircle t{centre.point, {}, {}};
        t.touchFirst =
            touchPoint(lineArcIntersection(first.start, first.end, probe.centre, probe.radius),
                       centre.point, radius, lineTouchTolerance);
        // Without a first touching point the second is not looked for and stays empty.
        if (t.touchFirst) {
            t.touchSecond = touchPoint(
                lineArcIntersection(second.start, second.end, probe.centre, probe.radius),
                centre.point, radius, lineTouchTolerance);
        }
        // The try is kept even when a touching point is missing, so a caller must check both.
        tries.push_back(t);
    }
    return tries;
}

} // namespace quelmar
