/*
 * Lets the user point at one of the drawn candidates and returns it with its touch points, or
 * nothing when the user leaves. chooseCandidate asks again until the search hits an arc that a
 * record names, so it depends on firstNewRow, lastArcRow and the records that addCandidates
 * filled. leaveWithCandidates is the way out while candidates are still in the drawing.
 */
#include "commands/fillet/fillet_state.h"

#include "frame/draw_entity.h"
#include "geometry/entity_search.h"
#include "library/library.h"
#include "library/sound.h"
#include "state/drawing_rows.h"

namespace quelmar {

namespace {
constexpr int16 filletClass = entityClass::arc;
constexpr real32 refusalPause = 0.5f;

// One fifteenth of the visible window's width, in millimetres.
real32 windowArcTolerance(Session& s) {
    CommonBlock& c = s.common;
    int16 xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    s.engine.engineCall(c.selGetWindow, xMin, yMin, xMax, yMax);
    // A window 3000 engine units wide at an engineScale of 10 is 300 mm across and gives a
    // tolerance of 20.
    return static_cast<real32>(xMax - xMin) / (c.engineScale * 15.0f);
}

void refuse(Fillet& f, const text& why, const Refusal& refusal) {
    ShowPrompt(f.s, why);
    playSound(f.s, Sound::refuse);
    if (refusal.message) {
        ShowMessage(f.s, why);
    }
    if (refusal.pause) {
        Pause(f.s, refusalPause);
    }
}

std::optional<ChosenCandidate> recordOf(const Fillet& f, int16 row) {
    const EntityTable& table = f.s.common.entities;
    for (int record = 0; record < f.recordCount; ++record) {
        const int at = workingRowAt(f, workingRow::firstRecord + record);
        // An exact comparison works because every int16 row number has an exact value as a 32-bit
        // real.
        if (table.real(at, 1) == row) {
            return ChosenCandidate{row,
                                   {table.real(at, 2), table.real(at, 3)},
                                   {table.real(at, 4), table.real(at, 5)}};
        }
    }
    return std::nullopt;
}
} // namespace

std::optional<ChosenCandidate> chooseCandidate(Fillet& f, const ChoiceStyle& style, char& answer) {
    Session& s = f.s;
    CommonBlock& c = s.common;
    while (true) {
        showCommandPrompt(s, style.prompt);
        setStep(s, "ID FILLET", filletLocation::choose);
        // Worked out on every pass, so a window or cursor increment changed since the last try
        // counts.
        const real32 tolerance =
            style.toleranceFromWindow ? windowArcTolerance(s) : cursorArcTolerance(c);
        startStep(f, false);
        getPoint(s, f.frame);
        // Tested before the cursor is used, since leaving gives no point to search from.
        if (f.frame.leaveFlag != 0) {
            return std::nullopt;
        }
        // The S key ends the point input without a point: the candidate is asked again.
        if (f.frame.stepBack != 0) {
            f.frame.stepBack = 0;
            continue;
        }
        if (style.clearClassMergeBeforeSearch) {
            // Otherwise the search runs with the value that pickArc left, which is 1.
            c.arcClassMerge = 0;
        }
        EntitySearch search;
        search.pickClass = filletClass;
        search.arcTolerance = tolerance;
        search.point = {c.cursorX, c.cursorY};
        search.firstRow = f.firstNewRow;
        // The last arc fills lastArcRow and the row after it: with 56 the end is 58, just past
        // rows 56 and 57. Together with firstRow this keeps older arcs out of the search.
        search.endRow = static_cast<int16>(f.lastArcRow + 2);
        const int16 found = searchEntity(search, c.entities, c.levelOn, c.arcClassMerge).pickedRow;
        if (found == 0) {
            refuse(f, "Arc not found - Move closer!", style.notFound);
            continue;
        }
        const std::optional<ChosenCandidate> chosen = recordOf(f, found);
        // An arc within the searched rows that no record names has no touch points to finish the
        // elements with, so it is refused as well.
        if (!chosen) {
            refuse(f, "Invalid arc found.", style.invalid);
            continue;
        }
        playSound(s, Sound::pick);
        ShowPrompt(s, style.question);
        text key;
        WaitKey(s, key);
        // Only the first character counts, and an empty key stands for the style's own answer.
        answer = key.empty() ? style.emptyAnswer : key[0];
        return chosen;
    }
}

// The candidates go first, because erasing them can take pixels of the picked elements, which are
// then drawn again.
void leaveWithCandidates(Fillet& f, const text& step, int16 rowA, int16 rowB, bool markCursor) {
    CommonBlock& c = f.s.common;
    setStep(f.s, step, filletLocation::exit);
    removeCandidates(f);
    // removeCandidates leaves the mode at erase once it has dropped an arc, so without this line
    // the two elements would be drawn in erase mode.
    c.drawMode = drawMode::permanent;
    drawEntity(f.s, rowA);
    drawEntity(f.s, rowB);
    c.entityCount = f.firstNewRow;
    refreshFreeEntities(c);
    if (markCursor) {
        markPoint(f.s, c.cursorX, c.cursorY);
    }
    leaveToHost(f.s);
}

} // namespace quelmar
