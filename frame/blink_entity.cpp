#include "frame/draw_entity.h"
#include "frame/frame.h"
#include "library/library.h"

namespace quelmar {

void blinkEntity(Session& s, int row) {
    CommonBlock& c = s.common;
    constexpr real32 blinkSeconds = 0.5f;
    c.drawMode = 3;
    drawEntity(s, row);
    markPoint(s, c.cursorX, c.cursorY);
    Pause(s, blinkSeconds);
    c.drawMode = 1;
    drawEntity(s, row);
}

} // namespace quelmar
