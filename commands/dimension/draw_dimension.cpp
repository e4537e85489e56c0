#include "commands/dimension/measln_state.h"

#include "frame/draw_entity.h"
#include "state/entity_rows.h"

namespace quelmar {

// Each arrow is written as a class 7 entity into the last two rows of the
// table and drawn from there. Those rows are never the drawing's while MEASLN
// adds dimensions, but another command may have filled them: then the arrows
// are left out rather than written over a row of the drawing.
void drawDimension(Session& s, int row) {
    drawEntity(s, row);
    CommonBlock& c = s.common;
    const int insertRow = c.entityCapacity - 1;
    if (insertRow < c.entityCount || c.entityCapacity > c.entities.rows()) {
        return;
    }
    const LineEntity line = readLine(c.entities, row);
    for (const DimensionArrow& arrow :
         arrowsOfCode(line.attributes.byte2, line.from, line.to, c.piValue)) {
        if (const std::optional<SymbolFromTable> insert =
                arrowInsertOf(c, arrow, line.attributes.level)) {
            writeSymbolFromTable(c.entities, insertRow, *insert);
            drawEntity(s, insertRow);
        }
    }
}

void blinkDimension(Session& s, int row) {
    blinkDrawing(s, [&s, row] { drawDimension(s, row); });
}

} // namespace quelmar
