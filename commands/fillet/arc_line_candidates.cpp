/*
 * Finds the arcs of the current fillet radius that touch both a picked arc and a line.
 * lineArcReferences gives the two reference points or nothing; arcLineCandidates then fills the
 * working rows and sends both tries of each touching pair through tryCentre, which collects the
 * candidates. The room for the working rows is tested in lineArcReferences alone, so it must run
 * before arcLineCandidates writes to them. The candidates are only returned here; addCandidates
 * puts them into the drawing.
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
// Eight records, at offsets 20 to 27.
constexpr int lastRecordOffset = workingRow::firstRecord + 7;

// State shared by the tries of one fillet: the half-turn flags and the candidates made last over
// all pairs, while the remembered angles belong to a single pair.
struct ArcLineMaking {
    Fillet& f;
    // The first working row after the offset circles that exist; each try overwrites the probe
    // circle of the one before.
    int probeOffset = 0;
    HalfTurnFlags flags;
    std::vector<Candidate> made;

    // The first try of a pair that got as far as its angles.
    std::optional<std::pair<int16, int16>> remembered;

    void tryCentre(const TouchingCircle& t, PrecisePoint reference, bool enclosing);
};

bool sameAngles(const FilletArc& arc, const std::pair<int16, int16>& angles) {
    return std::abs(arc.startTenths - angles.first) <= sameAnglesTenths &&
           std::abs(arc.endTenths - angles.second) <= sameAnglesTenths;
}

// The record number is the count of candidates made so far. A try that has a first touch but no
// second leaves only columns 2 and 3 filled, and since the count does not grow, the next try with
// a first touch writes over them.
void ArcLineMaking::tryCentre(const TouchingCircle& t, PrecisePoint reference, bool enclosing) {
    CommonBlock& c = f.s.common;
    writeProbeCircle(f, workingRowAt(f, probeOffset), t.centre, c.filletRadius);
    if (!t.touchFirst) {
        return;
    }
    const int record = static_cast<int>(made.size());
    storeTouch(f, record, 2, *t.touchFirst);
    if (!t.touchSecond) {
        return;
    }
    storeTouch(f, record, 4, *t.touchSecond);
    FilletArc candidate = filletArcBetween(*t.touchFirst, *t.touchSecond, t.centre, c.piValue);
    // Angles of 900 and 1800 tenths against 901 and 1800 count as the same, 902 and 1800 do not.
    // In that case the ends are exchanged and the direction rule is passed over.
    if (remembered && sameAngles(candidate, *remembered)) {
        candidate.exchangeEnds();
    } else {
        // Remembered before the direction rule may exchange the ends, because the second try is
        // compared before it is turned too.
        remembered = std::pair{candidate.startTenths, candidate.endTenths};
        applyDirectionRule(candidate, reference, enclosing, flags, c.piValue);
    }
    made.push_back({candidate, *t.touchFirst, *t.touchSecond});
}
} // namespace

std::optional<ReferencePoints> lineArcReferences(Fillet& f, const PickedArc& arc,
                                                 const LineEntity& lineRow) {
    CommonBlock& c = f.s.common;
    makeRoomForWorkingRows(f);
    const Segment line{precise(lineRow.from), precise(lineRow.to)};
    const PrecisePoint m = arc.circle.centre;
    // Only the centre and radius of the arc are passed, so a crossing may lie on its circle
    // outside its sweep.
    const CandidatePair crossing = lineArcIntersection(line.start, line.end, m, arc.circle.radius);
    if (crossing.found) {
        return ReferencePoints{crossing.first, crossing.second};
    }
    const double alpha = directionFrom(line.end, line.start, c.piValue);
    // A quarter turn away from the line, taken backwards from 90 degrees up so that the angle does
    // not go below zero: 120 gives 30, 60 gives 150.
    const double beta = toRadians(alpha >= 90.0 ? alpha - 90.0 : alpha + 90.0, c.piValue);
    const double reach = 2.0 * static_cast<double>(c.filletRadius);
    const Segment perpendicular{m, {m.x + reach * std::cos(beta), m.y + reach * std::sin(beta)}};
    writeWorkingLine(f, workingRowAt(f, 0), perpendicular);
    const Crossing foot = lineLineIntersection(line.start, line.end, perpendicular.start,
                                               perpendicular.end, c.cursorLimitX, c.cursorLimitY);
    // Lying on either segment is enough; the fillet has no corner only when the foot is off both.
    if (!foot.found || (!withinSegment(foot.point, line.start, line.end) &&
                        !withinSegment(foot.point, perpendicular.start, perpendicular.end))) {
        return std::nullopt;
    }
    // Both references are the same point here, so both tries of a pair are turned toward the same
    // corner.
    return ReferencePoints{foot.point, foot.point};
}

std::vector<Candidate> arcLineCandidates(Fillet& f, const PickedArc& arc, const LineEntity& lineRow,
                                         const ReferencePoints& references) {
    CommonBlock& c = f.s.common;
    const double radius = c.filletRadius;
    // Set before candidates are added, since choosing, keeping and refusing all count from this
    // row.
    f.firstNewRow = c.entityCount;
    const Segment line{precise(lineRow.from), precise(lineRow.to)};
    writeWorkingLine(f, workingRowAt(f, 0), offsetLine(line.start, line.end, radius));
    writeWorkingLine(f, workingRowAt(f, 1), offsetLine(line.start, line.end, -radius));
    const ArcElement element = elementOf(arc);
    const std::array<OffsetCircle, 2> offsets = offsetCirclesOf(element, radius, c.piValue);
    int next = offsetCircleOffset;
    next = writeOffsetCircleAt(f, next, offsets[0]);
    next = writeOffsetCircleAt(f, next, offsets[1]);
    // Must come before the tries, which store their touch points in these records.
    clearRecords(f, lastRecordOffset);
    ArcLineMaking making{f, next, {}, {}, {}};
    for (const TouchingPair& pair : arcLineTouchings(element, line, radius, c.piValue)) {
        // The first try's centre alone decides the order: its nearer reference goes to the first
        // try, the other to the second.
        const auto [b1, b2] = referencesFor(pair.tries[0].centre, references.q1, references.q2);
        making.remembered.reset();
        making.tryCentre(pair.tries[0], b1, pair.enclosing);
        making.tryCentre(pair.tries[1], b2, pair.enclosing);
    }
    return making.made;
}

} // namespace quelmar
