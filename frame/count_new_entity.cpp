/*
 * Counts rows already written at the table's end as one entity and draws it. The old count is that
 * entity's first row, so it is kept before the addition.
 */
#include "frame/draw_entity.h"
#include "frame/frame.h"
#include "state/drawing_rows.h"

namespace quelmar {

void countNewEntity(Session& s, int rows) {
    CommonBlock& c = s.common;
    const auto row = c.entityCount;
    c.entityCount = static_cast<int16>(c.entityCount + rows);
    c.drawingChanged = drawingChangedMark;
    refreshFreeEntities(c);
    const int16 mode = c.drawMode;
    c.drawMode = drawMode::permanent;
    drawEntity(s, row);
    c.drawMode = mode;
}

} // namespace quelmar
