#include "geometry/offset_geometry.h"

namespace quelmar {

bool hasNoLength(PrecisePoint start, PrecisePoint end) {
    const double dx = end.x - start.x, dy = end.y - start.y;
    // Measured as the entity pick measures a stored line, in a real32.
    return storedReal(dx * dx + dy * dy) == 0;
}

} // namespace quelmar
