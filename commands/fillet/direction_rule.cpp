/*
 * Builds a fillet arc from its two touch points and decides which way round it runs. The arc is
 * first turned to face the corner; for an enclosing circle the shorter sweep is taken after that
 * and can undo the first turn. The half-turn flags belong to the caller and must last over all
 * arcs of one fillet.
 */
#include "commands/fillet/fillet_arc.h"

#include "geometry/sweep_geometry.h"
#include "runtime/number_forms.h"

#include <utility>

namespace quelmar {

namespace {
// Rounded to the nearest tenth: 90.04 degrees gives 900, 90.06 gives 901.
int16 tenthsOf(double degrees) {
    return nearestInt16(10.0 * degrees);
}
} // namespace

void FilletArc::exchangeEnds() {
    std::swap(start, end);
    std::swap(startTenths, endTenths);
}

FilletArc filletArcBetween(PrecisePoint start, PrecisePoint end, PrecisePoint centre,
                           real32 piValue) {
    return {start, end, tenthsOf(directionFrom(centre, start, piValue)),
            tenthsOf(directionFrom(centre, end, piValue)), centre};
}

void faceCorner(FilletArc& arc, PrecisePoint corner) {
    if (leftOf(corner, arc.start, arc.end)) {
        arc.exchangeEnds();
    }
}

void takeShorterSweep(FilletArc& arc, HalfTurnFlags& flags, real32 piValue) {
    const double b1 = directionFrom(arc.centre, arc.start, piValue);
    const double b2 = directionFrom(arc.centre, arc.end, piValue);
    const double sweep = sweepDegrees(b1, b2);
    if (sweep < 180.0) {
        return;
    }
    if (sweep == 180.0) {
        // From 0 to 180 degrees uses the ascending flag, from 270 to 90 the descending one.
        bool& exchanged = b1 <= b2 ? flags.ascending : flags.descending;
        if (exchanged) {
            return;
        }
        exchanged = true;
    }
    arc.exchangeEnds();
}

void applyDirectionRule(FilletArc& arc, PrecisePoint corner, bool enclosing, HalfTurnFlags& flags,
                        real32 piValue) {
    faceCorner(arc, corner);
    if (enclosing) {
        takeShorterSweep(arc, flags, piValue);
    }
}

} // namespace quelmar
