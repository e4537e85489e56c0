/*
 * Projects the working point onto the lock line through the anchor, keeping its x, or its y when
 * the line is vertical.
 */
#include "frame/frame.h"

#include <cmath>

namespace quelmar {

void projectOnLock(Session& s, Frame& f) {
    const real32 angle = s.common.lockAngle;
    // The cosine is practically 0 at these angles, so the division below cannot be used.
    if (angle == 90.0f || angle == 270.0f) {
        f.projX = f.anchorX;
        f.projY = f.workY;
        return;
    }
    f.projX = f.workX;
    f.projY =
        f.anchorY + std::sin(f.lockRadians) * ((f.workX - f.anchorX) / std::cos(f.lockRadians));
}

} // namespace quelmar
