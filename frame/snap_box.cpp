#include "frame/frame.h"
#include "runtime/number_forms.h"

namespace quelmar {

void toggleSnapBox(Session& s, SnapBox& box) {
    CommonBlock& c = s.common;
    if (!box.shown) {
        int16 xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        s.engine.engineCall(c.selGetWindow, xMin, yMin, xMax, yMax);
        const int16 half = nearestInt16(static_cast<double>(xMax - xMin) / 50.0);
        // The box may reach past the engine range near its edge; the engine clips it there.
        box.x1 = clampedEngineUnits(c.engineX - half);
        box.y1 = clampedEngineUnits(c.engineY - half);
        box.x2 = clampedEngineUnits(c.engineX + half);
        box.y2 = clampedEngineUnits(c.engineY + half);
    }
    const int16 savedMode = c.drawMode;
    c.drawMode = drawMode::temporary;
    s.engine.engineCall(c.selXorBox, box.x1, box.y1, box.x2, box.y2);
    c.drawMode = savedMode;
    box.shown = !box.shown;
}

} // namespace quelmar
