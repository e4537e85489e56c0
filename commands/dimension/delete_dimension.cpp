#include "commands/dimension/measln_state.h"

#include "library/library.h"

#include <algorithm>

namespace quelmar {

// The dimension line and its text rows are cleared; the leaders are lines of
// their own and stay. entityCount stays, and every scan skips the cleared rows.
void deleteDimension(Measln& m) {
    const std::optional<int> row = pickDimension(m);
    if (!row) {
        return;
    }
    Session& s = m.s;
    CommonBlock& c = s.common;
    setStep(s, "DELETE DIMENSION", measlnLocation::erase);
    blinkDimension(s, *row);
    int16 answer = 0;
    AskYesNo(s, "Confirm Delete Y/N", answer);
    if (answer == yesNoAnswer::no) {
        c.drawMode = drawMode::permanent;
        drawDimension(s, *row);
    } else {
        c.drawMode = drawMode::erase;
        drawDimension(s, *row);
        const int rows = std::max(1, decodeAttributes(c.entities.word(*row, 1)).size);
        const int last = std::min<int>(*row + rows - 1, c.entityCount - 1);
        ClearTableRows(c.entities, static_cast<int16>(*row), static_cast<int16>(last));
        c.drawingChanged = drawingChangedMark;
    }
    c.drawMode = drawMode::temporary;
}

} // namespace quelmar
