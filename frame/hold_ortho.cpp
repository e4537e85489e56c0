/*
 * Holds the cursor level with or upright from the anchor by replacing one coordinate: a direction
 * of 30 degrees takes the anchor's y, 90 its x.
 */
#include "frame/point_aids.h"
#include "geometry/plane_geometry.h"

namespace quelmar {

void holdOrtho(Session& s, Frame& f) {
    CommonBlock& c = s.common;
    const double angle =
        directionFrom(precise({f.anchorX, f.anchorY}), precise({c.cursorX, c.cursorY}), c.piValue);
    const bool horizontal = angle <= 45.0 || (angle > 135.0 && angle <= 225.0) || angle > 315.0;
    if (horizontal) {
        c.cursorY = f.anchorY;
    } else {
        c.cursorX = f.anchorX;
    }
}

} // namespace quelmar
