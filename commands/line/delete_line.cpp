#include "commands/line/tracr_state.h"

#include "library/library.h"

namespace quelmar {

// A deleted line leaves a cleared row, which every scan skips; entityCount stays.
void deleteLine(Tracr& t) {
    const std::optional<PickedLine> line = pickForEdit(t);
    if (!line) {
        return;
    }
    CommonBlock& c = t.s.common;
    removeFromScreen(t, *line);
    int16 answer = 0;
    AskYesNo(t.s, "Confirm delete Please Y/N", answer);
    if (answer == yesNoAnswer::no) {
        c.drawMode = drawMode::permanent;
        drawLine(t, line->row);
    } else {
        c.entities.clearRow(line->row);
        c.drawMode = drawMode::temporary;
    }
    c.drawingChanged = drawingChangedMark;
}

} // namespace quelmar
