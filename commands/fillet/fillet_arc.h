#pragma once
// A fillet arc as the candidate making builds it, before it is written: its
// end points, its angles in whole tenths of a degree and its centre; and the
// rules that turn it to face its corner.

#include "geometry/plane_geometry.h"

namespace quelmar {

struct FilletArc {
    PrecisePoint start, end;
    int16 startTenths = 0, endTenths = 0;
    PrecisePoint centre;

    // The arc the other way round the circle: start and end change places.
    void exchangeEnds();
};

// The arc from start to end with its angles taken from the directions of the
// two points about the centre.
FilletArc filletArcBetween(PrecisePoint start, PrecisePoint end, PrecisePoint centre,
                           real32 piValue);

// Whether a sweep of exactly half a turn has been exchanged yet in this fillet:
// one flag for a start direction not above the end direction, one for above.
struct HalfTurnFlags {
    bool ascending = false;
    bool descending = false;
};

// Start and end exchanged when the corner lies left of start -> end, so that the
// counter-clockwise arc runs on the side facing the corner.
void faceCorner(FilletArc& arc, PrecisePoint corner);

// The shorter way round: a sweep above 180 degrees is exchanged; one of exactly
// 180 degrees is exchanged the first time in a fillet (per flag) and kept after.
void takeShorterSweep(FilletArc& arc, HalfTurnFlags& flags, real32 piValue);

// faceCorner, and for an arc from an enclosing offset circle the shorter sweep.
void applyDirectionRule(FilletArc& arc, PrecisePoint corner, bool enclosing, HalfTurnFlags& flags,
                        real32 piValue);

} // namespace quelmar
