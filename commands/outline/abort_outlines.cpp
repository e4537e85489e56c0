/*
 * Leaves the outline decision without accepting: the outlines built are discarded, and a source
 * contour marked for deletion is redrawn or cleared as the user answers. Until that answer the
 * marked contour is erased on screen only and its rows are still in the table, so drawing them
 * again brings it back. Raising the leave flag then ends the loop of contourCommand.
 */
#include "commands/outline/ofsline_state.h"

#include "library/library.h"
#include "library/sound.h"
#include "state/attribute_word.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {
int16 elementRow(const CommonBlock& c, int k) {
    // The sign carries the class, positive for a line and negative for an arc, so -42 is the arc
    // in row 42.
    return static_cast<int16>(std::fabs(c.contourElements(k)));
}

// Y or y keeps the source contour; any other key lets it go.
bool reinstate(Session& s) {
    playSound(s, Sound::refuse);
    showCommandPrompt(s, "Reinstate the ORIGINAL contour ? Y/N");
    text key;
    while (key.empty()) {
        WaitKey(s, key);
    }
    return key == "Y" || key == "y";
}
} // namespace

void clearEntity(EntityTable& table, int16 row) {
    // A stored row count of 0 still clears one row; an arc in row 40 with count 2 clears rows 40
    // and 41.
    const int rows = std::max<int>(table.word(row, 1)[3], 1);
    ClearTableRows(table, row, static_cast<int16>(std::min(row + rows - 1, table.rows())));
}

void drawSourceContour(Ofsline& o, int16 mode) {
    CommonBlock& c = o.s.common;
    c.drawMode = mode;
    for (int k = 1; k <= o.walk.traced.count; ++k) {
        drawEntity(o.s, elementRow(c, k));
    }
    c.drawMode = drawMode::permanent;
}

void clearSourceContour(Ofsline& o) {
    CommonBlock& c = o.s.common;
    for (int k = 1; k <= o.walk.traced.count; ++k) {
        const int16 row = elementRow(c, k);
        // An element taken twice at branches is cleared once.
        if (!c.entities.isCleared(row)) {
            clearEntity(c.entities, row);
        }
    }
    c.drawingChanged = drawingChangedMark;
}

void abortOutlines(Ofsline& o) {
    Session& s = o.s;
    setStep(s, "EXIT BEFORE ACCEPT", ofslineLocation::exitBeforeAccept);
    discardOutlines(o);
    if (o.sourceMarked) {
        if (reinstate(s)) {
            drawSourceContour(o, drawMode::permanent);
        } else {
            clearSourceContour(o);
        }
        o.sourceMarked = false;
    }
    s.common.arcClassMerge = 0;
    o.frame.leaveFlag = leaveValue;
}

} // namespace quelmar
