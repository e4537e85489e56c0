/*
 * Builds the precise form of an arc, with the radius measured from the centre to the start point;
 * the end point has no part in it.
 */
#include "geometry/touching_circles.h"

namespace quelmar {

ArcElement arcElementOf(const ArcEntity& arc) {
    const PrecisePoint centre = precise(arc.centre), start = precise(arc.start);
    return {{centre, distanceBetween(start, centre), start, precise(arc.end)},
            arc.angles.startDegrees,
            arc.angles.endDegrees};
}

} // namespace quelmar
