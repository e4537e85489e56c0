#include "geometry/plane_geometry.h"

#include <cmath>

namespace quelmar {

real32 vectorAngle(real32 dx, real32 dy, real32 piValue) {
    if (dx == 0) {
        return dy >= 0 ? 90.0f : 270.0f;
    }
    if (dy == 0) {
        return dx >= 0 ? 0.0f : 180.0f;
    }
    const real32 a = toDegrees(std::atan(std::fabs(dy) / std::fabs(dx)), piValue);
    real32 angle = a;
    if (dx < 0 && dy < 0) {
        angle = a + 180.0f;
    } else if (dx < 0) {
        angle = 180.0f - a;
    } else if (dy < 0) {
        angle = 360.0f - a;
    }
    // piValue comes from the host unchecked; the wrap keeps the result in 0..360.
    if (angle > 360.0f) {
        angle -= 360.0f;
    } else if (angle < 0.0f) {
        angle += 360.0f;
    }
    return angle;
}

} // namespace quelmar
