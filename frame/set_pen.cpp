/*
 * Hands the draw mode, line type and pen to the engine, the last two forced into the pen range
 * first; setCurrentPen does so with the common block's values.
 */
#include "frame/draw_entity.h"

#include "state/attribute_word.h"

namespace quelmar {

void setPen(Session& s, int16 mode, int lineType, int pen) {
    int16 drawMode = mode, type = static_cast<int16>(forcedIntoPenRange(lineType));
    int16 penNumber = static_cast<int16>(forcedIntoPenRange(pen)), scratch = 0;
    s.engine.engineCall(s.common.selSetPen, drawMode, type, penNumber, scratch);
}

void setCurrentPen(Session& s) {
    setPen(s, s.common.drawMode, s.common.lineType, s.common.penType);
}

} // namespace quelmar
