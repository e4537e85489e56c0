#include "geometry/offset_geometry.h"

#include <array>
#include <cmath>
#include <utility>

namespace quelmar {

namespace {
bool after(PrecisePoint p, PrecisePoint q) {
    if (std::fabs(p.x - q.x) <= segmentOrderTolerance) {
        return p.y > q.y;
    }
    return p.x > q.x;
}
} // namespace

bool withinSegment(PrecisePoint point, PrecisePoint a, PrecisePoint b) {
    // Ordered pairwise, as an insertion sort over the three does: with the
    // tolerance the order is not transitive, so the steps themselves matter.
    std::array<PrecisePoint, 3> ordered{a, point, b};
    for (std::size_t i = 1; i < ordered.size(); ++i) {
        for (std::size_t j = i; j > 0 && after(ordered[j - 1], ordered[j]); --j) {
            std::swap(ordered[j - 1], ordered[j]);
        }
    }
    return ordered[1].x == point.x && ordered[1].y == point.y;
}

} // namespace quelmar
