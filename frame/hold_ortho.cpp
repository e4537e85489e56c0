/*
 * Holds the cursor level or upright from the anchor by its direction: an offset of (10, 3), about
 * 17 degrees, takes the anchor's y.
 */
#include "frame/point_aids.h"
#include "geometry/plane_geometry.h"

namespace quelmar {

void holdOrtho(Session& s, Frame& f) {
    CommonBlock& c = s.common;
    const real32 angle = vectorAngle(c.cursorX - f.anchorX, c.cursorY - f.anchorY, c.piValue);
    const bool horizontal = angle <= 45.0f || (angle > 135.0f && angle <= 225.0f) || angle > 315.0f;
    if (horizontal) {
        c.cursorY = f.anchorY;
    } else {
        c.cursorX = f.anchorX;
    }
}

} // namespace quelmar
