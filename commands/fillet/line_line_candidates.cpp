#include "commands/fillet/line_fillet.h"

#include <array>
#include <utility>

namespace quelmar {

namespace {
// A point of a line-circle intersection this close to the probe circle touches it.
constexpr double lineTouchTolerance = 0.005;
constexpr int probeOffset = 4; // after the four offset lines
constexpr int lastRecordOffset = workingRow::firstRecord + 3;

// The offset lines in their working rows: first line at +R and -R, second line
// at +R and -R.
constexpr std::array<std::pair<int, int>, 4> offsetPairs{{{0, 2}, {0, 3}, {1, 2}, {1, 3}}};
} // namespace

std::vector<Candidate> lineLineCandidates(LineFillet& r) {
    Fillet& f = r.fillet;
    CommonBlock& c = f.s.common;
    const double radius = c.filletRadius;
    makeRoomForWorkingRows(f);
    f.firstNewRow = c.entityCount;
    const LineEntity firstRow = readLine(c.entities, r.line1);
    const LineEntity secondRow = readLine(c.entities, r.line2);
    const Segment first{precise(firstRow.from), precise(firstRow.to)};
    const Segment second{precise(secondRow.from), precise(secondRow.to)};
    const std::array<Segment, 4> offsets{offsetLine(first.start, first.end, radius),
                                         offsetLine(first.start, first.end, -radius),
                                         offsetLine(second.start, second.end, radius),
                                         offsetLine(second.start, second.end, -radius)};
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        writeWorkingLine(f, workingRowAt(f, static_cast<int>(i)), offsets[i]);
    }
    clearRecords(f, lastRecordOffset);
    std::vector<Candidate> made;
    // A line of no length has no sides to offset: no arc can touch it.
    if (hasNoLength(first.start, first.end) || hasNoLength(second.start, second.end)) {
        return made;
    }
    for (const auto& [i, j] : offsetPairs) {
        const Segment& a = offsets[static_cast<std::size_t>(i)];
        const Segment& b = offsets[static_cast<std::size_t>(j)];
        const Crossing centre =
            lineLineIntersection(a.start, a.end, b.start, b.end, c.cursorLimitX, c.cursorLimitY);
        if (!centre.found || !withinSegment(centre.point, a.start, a.end) ||
            !withinSegment(centre.point, b.start, b.end)) {
            continue;
        }
        const Arc probe = writeProbeCircle(f, workingRowAt(f, probeOffset), centre.point, radius);
        const std::optional<PrecisePoint> touch1 =
            touchPoint(lineArcIntersection(first.start, first.end, probe.centre, probe.radius),
                       centre.point, radius, lineTouchTolerance);
        if (!touch1) {
            continue;
        }
        const std::optional<PrecisePoint> touch2 =
            touchPoint(lineArcIntersection(second.start, second.end, probe.centre, probe.radius),
                       centre.point, radius, lineTouchTolerance);
        if (!touch2) {
            continue;
        }
        FilletArc arc = filletArcBetween(*touch1, *touch2, centre.point, c.piValue);
        faceCorner(arc, r.corner);
        made.push_back({arc, *touch1, *touch2});
    }
    return made;
}

} // namespace quelmar
