#include "commands/line/tracr_state.h"

#include "state/entity_rows.h"

namespace quelmar {

namespace {
// The line gets the level, line type and pen that lineLevel, lineType and
// penType hold now; its end points stay.
void rewriteAttributes(Tracr& t, const PickedLine& line) {
    CommonBlock& c = t.s.common;
    removeFromScreen(t, line);
    writeLine(c.entities, line.row,
              {{entityClass::line, c.lineLevel, c.lineType, c.penType, 0, 1}, line.p1, line.p2});
    c.drawMode = drawMode::permanent;
    drawLine(t, line.row);
    c.drawMode = drawMode::temporary;
    c.drawingChanged = drawingChangedMark;
}
} // namespace

// The settings dialog starts from the picked line's own level, line type and pen.
void changeAttributes(Tracr& t) {
    const std::optional<PickedLine> line = pickForEdit(t);
    if (!line) {
        return;
    }
    const SavedSettings saved = borrowSettings(t, line->look);
    askLineSettings(t);
    rewriteAttributes(t, *line);
    putBackSettings(t, saved);
}

void giveCurrentAttributes(Tracr& t) {
    if (const std::optional<PickedLine> line = pickForEdit(t)) {
        rewriteAttributes(t, *line);
    }
}

} // namespace quelmar
