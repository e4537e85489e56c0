#include "geometry/plane_geometry.h"

#include <cmath>

namespace quelmar {

double vectorAngle(double dx, double dy, real32 piValue) {
    if (dx == 0) {
        return dy >= 0 ? 90.0 : 270.0;
    }
    if (dy == 0) {
        return dx >= 0 ? 0.0 : 180.0;
    }
    const double a = toDegrees(std::atan(std::fabs(dy) / std::fabs(dx)), piValue);
    double angle = a;
    if (dx < 0 && dy < 0) {
        angle = a + 180.0;
    } else if (dx < 0) {
        angle = 180.0 - a;
    } else if (dy < 0) {
        angle = 360.0 - a;
    }
    // piValue comes from the host unchecked; the wrap keeps the result in 0..360.
    if (angle > 360.0) {
        angle -= 360.0;
    } else if (angle < 0.0) {
        angle += 360.0;
    }
    return angle;
}

} // namespace quelmar
