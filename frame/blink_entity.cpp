/*
 * Blinks a figure by drawing it in erase mode, pausing and drawing it again, so draw must give the
 * same figure twice. drawMode is permanent afterwards, whatever it was before.
 */
#include "frame/draw_entity.h"
#include "frame/frame.h"
#include "library/library.h"

namespace quelmar {

void blinkEntity(Session& s, int row) {
    blinkDrawing(s, [&s, row] { drawEntity(s, row); });
}

void blinkDrawing(Session& s, const std::function<void()>& draw) {
    CommonBlock& c = s.common;
    constexpr real32 blinkSeconds = 0.5f;
    c.drawMode = drawMode::erase;
    draw();
    markPoint(s, c.cursorX, c.cursorY);
    Pause(s, blinkSeconds);
    c.drawMode = drawMode::permanent;
    draw();
}

} // namespace quelmar
