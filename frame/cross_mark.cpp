#include "frame/draw_entity.h"
#include "runtime/number_forms.h"

namespace quelmar {

void crossMark(Session& s, Point at, int16 lineType, int16 pen) {
    CommonBlock& c = s.common;
    int16 xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    s.engine.engineCall(c.selGetWindow, xMin, yMin, xMax, yMax);
    const int d = nearestInt16(static_cast<double>(xMax - xMin) / 100.0);
    int16 crossMode = drawMode::temporary, crossType = 1, crossPen = 1, scratch = 0;
    s.engine.engineCall(c.selSetPen, crossMode, crossType, crossPen, scratch);
    // A point beyond the engine range has no cross, as a figure there is not drawn.
    const std::optional<int16> x = engineUnitsWithin(c, at.x), y = engineUnitsWithin(c, at.y);
    if (x && y) {
        // The cross may reach past the engine range near its edge; the engine clips it there.
        int16 left = clampedEngineUnits(*x - d), right = clampedEngineUnits(*x + d);
        int16 low = clampedEngineUnits(*y - d), high = clampedEngineUnits(*y + d);
        s.engine.engineCall(c.selDrawLine, left, low, right, high);
        s.engine.engineCall(c.selDrawLine, right, low, left, high);
    }
    int16 mode = c.drawMode;
    s.engine.engineCall(c.selSetPen, mode, lineType, pen, scratch);
}

} // namespace quelmar
