#include "geometry/offset_geometry.h"

namespace quelmar {

ArcOffset offsetArc(PrecisePoint centre, double radius, double startDegrees, double endDegrees,
                    double gap, real32 piValue) {
    ArcOffset arc;
    arc.radius = offsetRadius(radius, gap);
    if (arc.radius <= 0) {
        return arc;
    }
    // With a radius left, radius + gap is positive: the offset circle's radius.
    const OffsetCircle circle =
        offsetCircle(centre, radius, startDegrees, endDegrees, gap, piValue);
    arc.exists = true;
    arc.start = circle.start;
    arc.end = fullSweep(startDegrees, endDegrees) ? circle.start : circle.end;
    return arc;
}

} // namespace quelmar
