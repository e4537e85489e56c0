/*
 * Finds the arcs of the fillet radius that touch a picked arc and a picked line. The line is moved
 * to both sides and the arc's circle out and in; where a moved line crosses a moved circle is a
 * possible centre, and tryCentre keeps it if a probe circle there touches both elements.
 * lineArcReferences must run first: it makes sure of the room for the working rows, and it gives
 * the points that decide the candidates' direction.
 */
#include "commands/fillet/arc_fillet.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace quelmar {

namespace {
// A pair's second try at these few tenths of its first try's angles is the
// first arc the other way round.
constexpr int sameAnglesTenths = 1;
constexpr int offsetCircleOffset = 2; // after the two offset lines
// The eighth record: two lines, two circles and two centres for each pair make at most eight
// candidates.
constexpr int lastRecordOffset = workingRow::firstRecord + 7;

// State carried between tries. The flags last for the whole search, while `remembered` is reset
// for each pair of line and circle.
struct ArcLineMaking {
    Fillet& f;
    const PickedArc& arc;
    const LineEntity& line;
    int probeOffset = 0;
    HalfTurnFlags flags;
    std::vector<Candidate> made;

    // The first try of a pair that got as far as its angles.
    std::optional<std::pair<int16, int16>> remembered;

    void tryCentre(Point centre, Point reference, bool enclosing);
};

// Both ends must agree to within a tenth of a degree: 900 and 1800 match 901 and 1799, but not 902
// and 1800.
bool sameAngles(const FilletArc& arc, const std::pair<int16, int16>& angles) {
    return std::abs(arc.startTenths - angles.first) <= sameAnglesTenths &&
           std::abs(arc.endTenths - angles.second) <= sameAnglesTenths;
}

void ArcLineMaking::tryCentre(Point centre, Point reference, bool enclosing) {
    CommonBlock& c = f.s.common;
    const real32 radius = c.filletRadius;
    const Arc probe = writeProbeCircle(f, workingRowAt(f, probeOffset), centre, radius);
    const std::optional<Point> onLine =
        touchPoint(lineArcIntersection(line.from, line.to, probe.centre, probe.radius, c.piValue),
                   centre, radius, arcTouchTolerance);
    // A touch on the line's extension does not count, just as touchOnArc refuses one outside the
    // arc's sweep.
    if (!onLine || !withinSegment(*onLine, line.from, line.to)) {
        return;
    }
    const int record = static_cast<int>(made.size());
    storeTouch(f, record, 2, *onLine);
    const std::optional<Point> onArc = touchOnArc(probe, arc, c.piValue);
    if (!onArc) {
        return;
    }
    storeTouch(f, record, 4, *onArc);
    FilletArc candidate = filletArcBetween(*onLine, *onArc, centre, c.piValue);
    // Without this, two centres that nearly coincide would give the same candidate twice. With 900
    // and 1800 remembered, a second try at 901 and 1800 becomes 1800 and 901; the direction rule
    // is skipped for it, so the half-turn flags stay as they are.
    if (remembered && sameAngles(candidate, *remembered)) {
        candidate.exchangeEnds();
    } else {
        // Stored before the direction rule, which may exchange the ends. The next try is compared
        // in the same order, from the touch on the line to the touch on the arc.
        remembered = std::pair{candidate.startTenths, candidate.endTenths};
        applyDirectionRule(candidate, reference, enclosing, flags, c.piValue);
    }
    made.push_back({candidate, *onLine, *onArc});
}
} // namespace

std::optional<ReferencePoints> lineArcReferences(Fillet& f, const PickedArc& arc,
                                                 const LineEntity& line) {
    CommonBlock& c = f.s.common;
    makeRoomForWorkingRows(f);
    const Point m = arc.circle.centre;
    const CandidatePair crossing =
        lineArcIntersection(line.from, line.to, m, arc.circle.radius, c.piValue);
    if (crossing.found) {
        return ReferencePoints{crossing.first, crossing.second};
    }
    const real32 alpha = vectorAngle(line.from.x - line.to.x, line.from.y - line.to.y, c.piValue);
    // Turned by 90 degrees to the side that keeps the angle from going negative: 30 gives 120, 200
    // gives 110.
    const real32 beta = toRadians(alpha >= 90.0f ? alpha - 90.0f : alpha + 90.0f, c.piValue);
    const real32 reach = 2.0f * c.filletRadius;
    // With a fillet radius of 5 this runs 10 from the centre, which is how far along it a foot
    // beyond the line's ends may still lie.
    const Segment perpendicular{m, {m.x + reach * std::cos(beta), m.y + reach * std::sin(beta)}};
    writeWorkingLine(f, workingRowAt(f, 0), perpendicular);
    const Crossing foot = lineLineIntersection(line.from, line.to, perpendicular.start,
                                               perpendicular.end, c.cursorLimitX, c.cursorLimitY);
    if (!foot.found || (!withinSegment(foot.point, line.from, line.to) &&
                        !withinSegment(foot.point, perpendicular.start, perpendicular.end))) {
        return std::nullopt;
    }
    // There is only one point here, so it serves both centres of a pair.
    return ReferencePoints{foot.point, foot.point};
}

std::vector<Candidate> arcLineCandidates(Fillet& f, const PickedArc& arc, const LineEntity& line,
                                         const ReferencePoints& references) {
    CommonBlock& c = f.s.common;
    const real32 radius = c.filletRadius;
    f.firstNewRow = c.entityCount;
    const std::array<Segment, 2> lines{offsetLine(line.from, line.to, radius),
                                       offsetLine(line.from, line.to, -radius)};
    writeWorkingLine(f, workingRowAt(f, 0), lines[0]);
    writeWorkingLine(f, workingRowAt(f, 1), lines[1]);
    const std::array<OffsetCircle, 2> offsets = offsetCirclesOf(arc, radius, c.piValue);
    std::array<OffsetCircleRows, 2> circles;
    int next = offsetCircleOffset;
    next = writeOffsetCircleAt(f, next, offsets[0], circles[0]);
    next = writeOffsetCircleAt(f, next, offsets[1], circles[1]);
    // Has to come before the tries, because tryCentre stores its touches in these records.
    clearRecords(f, lastRecordOffset);
    ArcLineMaking making{f, arc, line, next, {}, {}, {}};
    // A line of no length has no sides to offset: no arc can touch it.
    if (hasNoLength(line.from, line.to)) {
        return making.made;
    }
    for (const Segment& offset : lines) {
        for (const OffsetCircleRows& circle : circles) {
            if (!circle.circle.exists) {
                continue;
            }
            const CandidatePair centres = lineArcIntersection(
                offset.start, offset.end, circle.read.centre, circle.read.radius, c.piValue);
            if (!centres.found) {
                continue;
            }
            const auto [b1, b2] = referencesFor(centres.first, references.q1, references.q2);
            // Only the two centres of one pair are compared; equal angles from another pair are a
            // candidate of their own.
            making.remembered.reset();
            making.tryCentre(centres.first, b1, circle.circle.enclosing);
            making.tryCentre(centres.second, b2, circle.circle.enclosing);
        }
    }
    return making.made;
}

} // namespace quelmar
