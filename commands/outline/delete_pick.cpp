/*
 * Lets the user pick one contour to delete while the outlines are still undecided: either of the
 * two new outlines, or the source contour. The row picked tells which one it is, and the contour
 * blinks before the question is asked. An outline is cleared from the table at once, while the
 * source is only erased on screen and marked. A pick that hits neither is refused and asked again.
 */
#include "commands/outline/ofsline_state.h"

#include "library/library.h"
#include "library/sound.h"

namespace quelmar {

namespace {
bool inSource(const Ofsline& o, int16 row) {
    const CommonBlock& c = o.s.common;
    for (int k = 1; k <= o.walk.traced.count; ++k) {
        if (c.contourRows(k) == row) {
            return true;
        }
    }
    return false;
}

void drawOutline(Ofsline& o, const OutlineSide& side, int16 mode) {
    CommonBlock& c = o.s.common;
    c.drawMode = mode;
    for (const int16 row : outlineRows(c.entities, side)) {
        drawEntity(o.s, row);
    }
    c.drawMode = drawMode::permanent;
}

bool confirmed(Session& s) {
    int16 answer = 0;
    AskYesNo(s, "Confirm DELETION of this contour Y/N ", answer);
    // Whatever answer is not a no counts as consent.
    return answer != yesNoAnswer::no;
}

void deleteOutline(Ofsline& o, OutlineSide& side) {
    // Erased, a moment with the cursor marked, drawn again: what the question is about.
    blinkDrawing(o.s, [&] { drawOutline(o, side, o.s.common.drawMode); });
    if (!confirmed(o.s)) {
        return;
    }
    drawOutline(o, side, drawMode::erase);
    // The row list is complete before the first clear; it is found by stepping over stored row
    // counts, which clearing would spoil.
    for (const int16 row : outlineRows(o.s.common.entities, side)) {
        clearEntity(o.s.common.entities, row);
    }
    // With no entities left the side draws nothing, but its rows stay part of the block and are
    // still counted on acceptance.
    side.count = 0;
}

// A no takes back a deletion asked for before: the blink has drawn the
// contour again.
void deleteSource(Ofsline& o) {
    blinkDrawing(o.s, [&] { drawSourceContour(o, o.s.common.drawMode); });
    if (!confirmed(o.s)) {
        o.sourceMarked = false;
        return;
    }
    drawSourceContour(o, drawMode::erase);
    // The rows must survive for now, because a rebuild after a gap change reads the source
    // elements again; they are cleared when the contour is finished or the abort is answered.
    o.sourceMarked = true;
}

} // namespace

void deletePick(Ofsline& o) {
    Session& s = o.s;
    CommonBlock& c = s.common;
    const OutlineBlock& b = o.outlines;
    choosePickClass(o, pickClassOf::line);
    c.arcClassMerge = 1;
    // The block starts at entityCount, so the search has to run past that count to reach the new
    // outlines.
    const int16 searchEnd = static_cast<int16>(b.firstRow + b.rows);
    // The first half holds side 0 and the second side 1: with 8 rows from row 50, row 53 belongs
    // to side 0 and row 54 to side 1.
    const int16 secondHalf = static_cast<int16>(b.firstRow + b.rows / 2);
    while (true) {
        const int16 row = blinkingPick(o, PickStep::deletion, searchEnd);
        if (o.frame.leaveFlag != 0) {
            return;
        }
        if (row == 0) {
            playSound(s, Sound::refuse);
            continue;
        }
        if (row >= b.firstRow && row < searchEnd) {
            deleteOutline(o, o.outlines.sides[row < secondHalf ? 0 : 1]);
            return;
        }
        if (inSource(o, row)) {
            deleteSource(o);
            return;
        }
        playSound(s, Sound::refuse);
        ShowMessage(s, c.promptText);
    }
}

} // namespace quelmar
