/*
 * Converts a point to engine units and sends it to the engine, to place the cursor or to draw a
 * mark. setEngineCursor keeps the converted point in engineX and engineY of the common block,
 * while markPoint converts into locals.
 */
#include "frame/frame.h"

namespace quelmar {

void setEngineCursor(Session& s, Frame& f) {
    CommonBlock& c = s.common;
    c.engineX = toEngineUnits(s, f.workX);
    c.engineY = toEngineUnits(s, f.workY);
    int16 scratch1 = 0, scratch2 = 0;
    s.engine.engineCall(c.selSetCursor, c.engineX, c.engineY, scratch1, scratch2);
}

void markPoint(Session& s, real32 x, real32 y) {
    int16 engineX = toEngineUnits(s, x);
    int16 engineY = toEngineUnits(s, y);
    int16 scratch = 0;
    s.engine.engineCall(s.common.selMarkPoint, engineX, engineY, s.common.markStyle, scratch);
}

} // namespace quelmar
