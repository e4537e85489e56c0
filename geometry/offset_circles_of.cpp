/*
 * Builds both offsets of an arc's circle, the grown one first and the shrunk one second, at the
 * arc's own angles.
 */
#include "geometry/touching_circles.h"

namespace quelmar {

std::array<OffsetCircle, 2> offsetCirclesOf(const ArcElement& arc, double radius, real32 piValue) {
    const Arc& c = arc.circle;
    return {offsetCircle(c.centre, c.radius, arc.startDegrees, arc.endDegrees, radius, piValue),
            offsetCircle(c.centre, c.radius, arc.startDegrees, arc.endDegrees, -radius, piValue)};
}

} // namespace quelmar
