/*
 * Works out the fillet arcs that can join two picked arcs. The reference points come first: the
 * crossings of the two circles or, failing these, the midpoint of their centres. With them, the
 * offset circles are written to working rows and both centres of each touching pair are tried; a
 * centre that touches both arcs yields a candidate, whose direction is then settled against its
 * reference point.
 */
#include "commands/fillet/arc_fillet.h"

#include <array>
#include <cmath>

namespace quelmar {

namespace {
struct ArcArcMaking {
    Fillet& f;
    int probeOffset = 0;
    HalfTurnFlags flags;
    std::vector<Candidate> made;

    void tryCentre(const TouchingCircle& t, PrecisePoint reference, bool enclosing);
};

void ArcArcMaking::tryCentre(const TouchingCircle& t, PrecisePoint reference, bool enclosing) {
    Session& s = f.s;
    CommonBlock& c = s.common;
    setStep(s, "ADD FILLETS", filletLocation::candidates);
    writeProbeCircle(f, workingRowAt(f, probeOffset), t.centre, c.filletRadius);
    // The index this candidate gets if it is made. A try that fails leaves the list as it was, so
    // the next one stores its touches under the same record number.
    const int record = static_cast<int>(made.size());
    if (!t.touchFirst) {
        return;
    }
    storeTouch(f, record, 2, *t.touchFirst);
    if (!t.touchSecond) {
        return;
    }
    storeTouch(f, record, 4, *t.touchSecond);
    FilletArc candidate = filletArcBetween(*t.touchFirst, *t.touchSecond, t.centre, c.piValue);
    applyDirectionRule(candidate, reference, enclosing, flags, c.piValue);
    made.push_back({candidate, *t.touchFirst, *t.touchSecond});
}

} // namespace

std::optional<ReferencePoints> arcArcReferences(Fillet& f, const PickedArc& first,
                                                const PickedArc& second) {
    const CommonBlock& c = f.s.common;
    const CandidatePair crossing = arcArcIntersection(first.circle, second.circle, c.piValue);
    if (crossing.found) {
        return ReferencePoints{crossing.first, crossing.second};
    }
    const PrecisePoint m1 = first.circle.centre, m2 = second.circle.centre;
    const double dx = m2.x - m1.x, dy = m2.y - m1.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    // Circles that lie apart can be bridged only if the fillet circle's diameter spans the gap.
    // With radii 10 and 20 and a fillet radius of 5, centres 40 apart still pass, while 41 gives
    // no references.
    if (first.circle.radius + second.circle.radius + 2.0 * static_cast<double>(c.filletRadius) <
        d) {
        return std::nullopt;
    }
    const double psi = toRadians(vectorAngle(dx, dy, c.piValue), c.piValue);
    const PrecisePoint midpoint{m1.x + d / 2.0 * std::cos(psi), m1.y + d / 2.0 * std::sin(psi)};
    return ReferencePoints{midpoint, midpoint};
}

std::vector<Candidate> arcArcCandidates(Fillet& f, const PickedArc& first, const PickedArc& second,
                                        const ReferencePoints& references) {
    CommonBlock& c = f.s.common;
    const double radius = c.filletRadius;
    makeRoomForWorkingRows(f);
    f.firstNewRow = c.entityCount;
    const ArcElement firstElement = elementOf(first), secondElement = elementOf(second);
    const std::array<OffsetCircle, 2> firstOffsets =
        offsetCirclesOf(firstElement, radius, c.piValue);
    const std::array<OffsetCircle, 2> secondOffsets =
        offsetCirclesOf(secondElement, radius, c.piValue);
    // Each call hands back the offset for the next circle; the one left after the fourth is where
    // the probe circles go.
    int next = 0;
    for (const OffsetCircle& circle :
         {firstOffsets[0], firstOffsets[1], secondOffsets[0], secondOffsets[1]}) {
        next = writeOffsetCircleAt(f, next, circle);
    }
    clearRecords(f, workingRow::clearedAfterRecords);
    ArcArcMaking making{f, next, {}, {}};
    for (const TouchingPair& pair :
         arcArcTouchings(firstElement, secondElement, radius, c.piValue)) {
        // The references are shared out once per pair, by its first centre; the second centre
        // takes the other result.
        const auto [b1, b2] = referencesFor(pair.tries[0].centre, references.q1, references.q2);
        making.tryCentre(pair.tries[0], b1, pair.enclosing);
        making.tryCentre(pair.tries[1], b2, pair.enclosing);
    }
    return making.made;
}

} // namespace quelmar
