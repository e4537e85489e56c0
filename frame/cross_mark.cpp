#include "frame/draw_entity.h"
#include "runtime/number_forms.h"

namespace quelmar {

void crossMark(Session& s, Point at, int16 lineType, int16 pen) {
    CommonBlock& c = s.common;
    int16 xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    s.engine.engineCall(c.selGetWindow, xMin, yMin, xMax, yMax);
    const int d = nearestInt16(static_cast<double>(xMax - xMin) / 100.0);
    const int x = toEngineUnits(c, at.x), y = toEngineUnits(c, at.y);
    int16 crossMode = drawMode::temporary, crossType = 1, crossPen = 1, scratch = 0;
    s.engine.engineCall(c.selSetPen, crossMode, crossType, crossPen, scratch);
    // The cross may reach past the engine range near its edge; the engine clips it there.
    int16 left = clampedEngineUnits(x - d), right = clampedEngineUnits(x + d);
    int16 low = clampedEngineUnits(y - d), high = clampedEngineUnits(y + d);
    s.engine.engineCall(c.selDrawLine, left, low, right, high);
    s.engine.engineCall(c.selDrawLine, right, low, left, high);
    int16 mode = c.drawMode;
    s.engine.engineCall(c.selSetPen, mode, lineType, pen, scratch);
}

} // namespace quelmar
