#include "frame/frame.h"
#include "runtime/number_forms.h"

#include <algorithm>

namespace quelmar {

namespace {
// The box may reach past the engine range near its edge; the engine clips it there.
int16 clampedInt16(int value) {
    return static_cast<int16>(std::clamp(value, -32768, 32767));
}
} // namespace

void toggleSnapBox(Session& s, SnapBox& box) {
    CommonBlock& c = s.common;
    if (!box.shown) {
        int16 xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        s.engine.engineCall(c.selGetWindow, xMin, yMin, xMax, yMax);
        const int16 half = nearestInt16(static_cast<double>(xMax - xMin) / 50.0);
        box.x1 = clampedInt16(c.engineX - half);
        box.y1 = clampedInt16(c.engineY - half);
        box.x2 = clampedInt16(c.engineX + half);
        box.y2 = clampedInt16(c.engineY + half);
    }
    const int16 savedMode = c.drawMode;
    c.drawMode = 2;
    s.engine.engineCall(c.selXorBox, box.x1, box.y1, box.x2, box.y2);
    c.drawMode = savedMode;
    box.shown = !box.shown;
}

} // namespace quelmar
