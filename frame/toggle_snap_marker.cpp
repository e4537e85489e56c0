#include "frame/frame.h"
#include "runtime/number_forms.h"

namespace quelmar {

void toggleSnapMarker(Session& s, SnapBox& marker, Point at) {
    CommonBlock& c = s.common;
    if (!marker.shown) {
        const std::optional<int16> x = engineUnitsWithin(c, at.x), y = engineUnitsWithin(c, at.y);
        if (!x || !y) {
            return; // a point beyond the engine range has no marker
        }
        int16 xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        s.engine.engineCall(c.selGetWindow, xMin, yMin, xMax, yMax);
        // Half the snap box's size, so that the two are told apart.
        const int16 half = nearestInt16(static_cast<double>(xMax - xMin) / 100.0);
        marker.x1 = clampedEngineUnits(*x - half);
        marker.y1 = clampedEngineUnits(*y - half);
        marker.x2 = clampedEngineUnits(*x + half);
        marker.y2 = clampedEngineUnits(*y + half);
    }
    const int16 savedMode = c.drawMode;
    c.drawMode = drawMode::temporary;
    s.engine.engineCall(c.selXorBox, marker.x1, marker.y1, marker.x2, marker.y2);
    c.drawMode = savedMode;
    marker.shown = !marker.shown;
}

} // namespace quelmar
