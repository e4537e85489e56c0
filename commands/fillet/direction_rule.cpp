/*
 * Settles which of the two arcs between a pair of touch points a candidate becomes, by exchanging
 * its ends. applyDirectionRule first turns the arc by the corner and then, for enclosing circles
 * only, takes the shorter sweep, which can undo the first step.
 */
#include "commands/fillet/fillet_arc.h"

#include "geometry/sweep_geometry.h"
#include "runtime/number_forms.h"

#include <utility>

namespace quelmar {

namespace {
real32 directionOf(Point point, Point centre, real32 piValue) {
    return vectorAngle(point.x - centre.x, point.y - centre.y, piValue);
}

// 45.26 degrees become 453 tenths.
int16 tenthsOf(real32 degrees) {
    return nearestInt16(10.0 * static_cast<double>(degrees));
}
} // namespace

void FilletArc::exchangeEnds() {
    std::swap(start, end);
    // Each angle belongs to its point, so both pairs must be exchanged together.
    std::swap(startTenths, endTenths);
}

FilletArc filletArcBetween(Point start, Point end, Point centre, real32 piValue) {
    return {start, end, tenthsOf(directionOf(start, centre, piValue)),
            tenthsOf(directionOf(end, centre, piValue)), centre};
}

void faceCorner(FilletArc& arc, Point corner) {
    if (leftOf(corner, arc.start, arc.end)) {
        arc.exchangeEnds();
    }
}

void takeShorterSweep(FilletArc& arc, HalfTurnFlags& flags, real32 piValue) {
    const real32 b1 = directionOf(arc.start, arc.centre, piValue);
    const real32 b2 = directionOf(arc.end, arc.centre, piValue);
    // From 90 to 300 degrees the sweep is 210, so the ends are exchanged and 150 remains.
    const real32 sweep = sweepDegrees(b1, b2);
    if (sweep < 180.0f) {
        return;
    }
    // Both halves are equally long, so the first such arc of each kind is exchanged and later ones
    // stay as they are.
    if (sweep == 180.0f) {
        bool& exchanged = b1 <= b2 ? flags.ascending : flags.descending;
        if (exchanged) {
            return;
        }
        exchanged = true;
    }
    arc.exchangeEnds();
}

void applyDirectionRule(FilletArc& arc, Point corner, bool enclosing, HalfTurnFlags& flags,
                        real32 piValue) {
    faceCorner(arc, corner);
    if (enclosing) {
        takeShorterSweep(arc, flags, piValue);
    }
}

} // namespace quelmar
