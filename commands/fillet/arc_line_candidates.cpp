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
constexpr int lastRecordOffset = workingRow::firstRecord + 7;

struct ArcLineMaking {
    Fillet& f;
    const PickedArc& arc;
    const Segment& line;
    int probeOffset = 0;
    HalfTurnFlags flags;
    std::vector<Candidate> made;

    // The first try of a pair that got as far as its angles.
    std::optional<std::pair<int16, int16>> remembered;

    void tryCentre(PrecisePoint centre, PrecisePoint reference, bool enclosing);
};

bool sameAngles(const FilletArc& arc, const std::pair<int16, int16>& angles) {
    return std::abs(arc.startTenths - angles.first) <= sameAnglesTenths &&
           std::abs(arc.endTenths - angles.second) <= sameAnglesTenths;
}

void ArcLineMaking::tryCentre(PrecisePoint centre, PrecisePoint reference, bool enclosing) {
    CommonBlock& c = f.s.common;
    const double radius = c.filletRadius;
    const Arc probe = writeProbeCircle(f, workingRowAt(f, probeOffset), centre, radius);
    const std::optional<PrecisePoint> onLine =
        touchPoint(lineArcIntersection(line.start, line.end, probe.centre, probe.radius), centre,
                   radius, arcTouchTolerance);
    if (!onLine || !withinSegment(*onLine, line.start, line.end)) {
        return;
    }
    const int record = static_cast<int>(made.size());
    storeTouch(f, record, 2, *onLine);
    const std::optional<PrecisePoint> onArc = touchOnArc(probe, arc, c.piValue);
    if (!onArc) {
        return;
    }
    storeTouch(f, record, 4, *onArc);
    FilletArc candidate = filletArcBetween(*onLine, *onArc, centre, c.piValue);
    if (remembered && sameAngles(candidate, *remembered)) {
        candidate.exchangeEnds();
    } else {
        remembered = std::pair{candidate.startTenths, candidate.endTenths};
        applyDirectionRule(candidate, reference, enclosing, flags, c.piValue);
    }
    made.push_back({candidate, *onLine, *onArc});
}
} // namespace

std::optional<ReferencePoints> lineArcReferences(Fillet& f, const PickedArc& arc,
                                                 const LineEntity& lineRow) {
    CommonBlock& c = f.s.common;
    makeRoomForWorkingRows(f);
    const Segment line{precise(lineRow.from), precise(lineRow.to)};
    const PrecisePoint m = arc.circle.centre;
    const CandidatePair crossing = lineArcIntersection(line.start, line.end, m, arc.circle.radius);
    if (crossing.found) {
        return ReferencePoints{crossing.first, crossing.second};
    }
    const double alpha = directionFrom(line.end, line.start, c.piValue);
    const double beta = toRadians(alpha >= 90.0 ? alpha - 90.0 : alpha + 90.0, c.piValue);
    const double reach = 2.0 * static_cast<double>(c.filletRadius);
    const Segment perpendicular{m, {m.x + reach * std::cos(beta), m.y + reach * std::sin(beta)}};
    writeWorkingLine(f, workingRowAt(f, 0), perpendicular);
    const Crossing foot = lineLineIntersection(line.start, line.end, perpendicular.start,
                                               perpendicular.end, c.cursorLimitX, c.cursorLimitY);
    if (!foot.found || (!withinSegment(foot.point, line.start, line.end) &&
                        !withinSegment(foot.point, perpendicular.start, perpendicular.end))) {
        return std::nullopt;
    }
    return ReferencePoints{foot.point, foot.point};
}

std::vector<Candidate> arcLineCandidates(Fillet& f, const PickedArc& arc, const LineEntity& lineRow,
                                         const ReferencePoints& references) {
    CommonBlock& c = f.s.common;
    const double radius = c.filletRadius;
    f.firstNewRow = c.entityCount;
    const Segment line{precise(lineRow.from), precise(lineRow.to)};
    const std::array<Segment, 2> lines{offsetLine(line.start, line.end, radius),
                                       offsetLine(line.start, line.end, -radius)};
    writeWorkingLine(f, workingRowAt(f, 0), lines[0]);
    writeWorkingLine(f, workingRowAt(f, 1), lines[1]);
    const std::array<OffsetCircle, 2> offsets = offsetCirclesOf(arc, radius, c.piValue);
    std::array<OffsetCircleRows, 2> circles;
    int next = offsetCircleOffset;
    next = writeOffsetCircleAt(f, next, offsets[0], circles[0]);
    next = writeOffsetCircleAt(f, next, offsets[1], circles[1]);
    clearRecords(f, lastRecordOffset);
    ArcLineMaking making{f, arc, line, next, {}, {}, {}};
    // A line of no length has no sides to offset: no arc can touch it.
    if (hasNoLength(line.start, line.end)) {
        return making.made;
    }
    for (const Segment& offset : lines) {
        for (const OffsetCircleRows& circle : circles) {
            if (!circle.circle.exists) {
                continue;
            }
            const CandidatePair centres =
                lineArcIntersection(offset.start, offset.end, circle.arc.centre, circle.arc.radius);
            if (!centres.found) {
                continue;
            }
            const auto [b1, b2] = referencesFor(centres.first, references.q1, references.q2);
            making.remembered.reset();
            making.tryCentre(centres.first, b1, circle.circle.enclosing);
            making.tryCentre(centres.second, b2, circle.circle.enclosing);
        }
    }
    return making.made;
}

} // namespace quelmar
