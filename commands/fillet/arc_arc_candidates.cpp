#include "commands/fillet/arc_fillet.h"

#include <array>
#include <cmath>

namespace quelmar {

namespace {
struct ArcArcMaking {
    Fillet& f;
    const PickedArc& first;
    const PickedArc& second;
    int probeOffset = 0;
    HalfTurnFlags flags;
    std::vector<Candidate> made;

    void tryCentre(PrecisePoint centre, PrecisePoint reference, bool enclosing);
};

void ArcArcMaking::tryCentre(PrecisePoint centre, PrecisePoint reference, bool enclosing) {
    Session& s = f.s;
    CommonBlock& c = s.common;
    setStep(s, "ADD FILLETS", filletLocation::candidates);
    const double radius = c.filletRadius;
    const Arc probe = writeProbeCircle(f, workingRowAt(f, probeOffset), centre, radius);
    const int record = static_cast<int>(made.size());
    const std::optional<PrecisePoint> onFirst = touchOnArc(probe, first, c.piValue);
    if (!onFirst) {
        return;
    }
    storeTouch(f, record, 2, *onFirst);
    const std::optional<PrecisePoint> onSecond = touchOnArc(probe, second, c.piValue);
    if (!onSecond) {
        return;
    }
    storeTouch(f, record, 4, *onSecond);
    FilletArc candidate = filletArcBetween(*onFirst, *onSecond, centre, c.piValue);
    applyDirectionRule(candidate, reference, enclosing, flags, c.piValue);
    made.push_back({candidate, *onFirst, *onSecond});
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
    const std::array<OffsetCircle, 2> firstOffsets = offsetCirclesOf(first, radius, c.piValue);
    const std::array<OffsetCircle, 2> secondOffsets = offsetCirclesOf(second, radius, c.piValue);
    std::array<OffsetCircleRows, 2> firstRows, secondRows;
    int next = 0;
    next = writeOffsetCircleAt(f, next, firstOffsets[0], firstRows[0]);
    next = writeOffsetCircleAt(f, next, firstOffsets[1], firstRows[1]);
    next = writeOffsetCircleAt(f, next, secondOffsets[0], secondRows[0]);
    next = writeOffsetCircleAt(f, next, secondOffsets[1], secondRows[1]);
    clearRecords(f, workingRow::clearedAfterRecords);
    ArcArcMaking making{f, first, second, next, {}, {}};
    for (const OffsetCircleRows& a : firstRows) {
        for (const OffsetCircleRows& b : secondRows) {
            if (!a.circle.exists || !b.circle.exists) {
                continue;
            }
            const bool enclosing = a.circle.enclosing || b.circle.enclosing;
            const CandidatePair centres = arcArcIntersection(a.arc, b.arc, c.piValue);
            if (!centres.found) {
                continue;
            }
            const auto [b1, b2] = referencesFor(centres.first, references.q1, references.q2);
            making.tryCentre(centres.first, b1, enclosing);
            making.tryCentre(centres.second, b2, enclosing);
        }
    }
    return making.made;
}

} // namespace quelmar
