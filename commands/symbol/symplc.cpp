/*
 * Hands the frame three functions that share one Symplc: placing a symbol, making one and the
 * settings. setUp notes the entity count at the start and hooks drawRubber and functionKey into
 * the frame, so it has to run before the passes. Rows from startCount on count as this run's own,
 * and F6 takes back entities from those alone.
 */
#include "commands/symbol/symplc.h"

#include "commands/symbol/symplc_state.h"
#include "frame/command_program.h"
#include "frame/draw_entity.h"
#include "frame/menu_bars.h"
#include "library/library.h"
#include "library/sound.h"
#include "state/drawing_rows.h"

namespace quelmar {

namespace {
// The rubber symbol is placed where the engine cursor is and drawn; drawn
// again where it was, it goes.
void drawRubber(Symplc& k, bool shown) {
    Session& s = k.s;
    CommonBlock& c = s.common;
    if (k.rubber == Rubber::symbol && k.symbol) {
        // The first drawing takes the cursor as it is now and keeps the result. The second reuses
        // k.shown, since the cursor may have moved by then and the old figure would stay on the
        // screen.
        if (!shown) {
            const Point at{static_cast<real32>(c.engineX) / c.engineScale,
                           static_cast<real32>(c.engineY) / c.engineScale};
            const DraftingSettings& d = s.drafting;
            k.shown = placedAt(k, k.number, at, d.symbolAngle, d.symbolScaleX, d.symbolScaleY);
        }
        drawSymbolReference(s, k.shown);
    } else if (k.rubber == Rubber::window) {
        if (!shown) {
            k.boxX1 = toEngineUnits(s, k.corner.x);
            k.boxY1 = toEngineUnits(s, k.corner.y);
            k.boxX2 = c.engineX;
            k.boxY2 = c.engineY;
        }
        setCurrentPen(s);
        s.engine.engineCall(c.selXorBox, k.boxX1, k.boxY1, k.boxX2, k.boxY2);
    }
}

// The first row of the last entity that this run added, stepping by byte 3.
int16 lastAddedRow(const Symplc& k) {
    const CommonBlock& c = k.s.common;
    int16 last = k.startCount;
    for (int row = k.startCount; row < c.entityCount;) {
        last = static_cast<int16>(row);
        // Entities differ in size, so the last one is found by walking forwards; stepping at least
        // one row keeps a size of 0 from looping for ever. With two-row references, a start of 10
        // and a count of 14, last becomes 10, then 12, and 12 is returned.
        row += std::max(1, decodeAttributes(c.entities.word(row, 1)).size);
    }
    return last;
}

// F6 takes back the last reference of this run.
void killLast(Symplc& k) {
    Session& s = k.s;
    CommonBlock& c = s.common;
    if (c.entityCount <= k.startCount) {
        playSound(s, Sound::refuse);
        return;
    }
    const int16 row = lastAddedRow(k);
    const int16 mode = c.drawMode;
    // The entity is drawn in erase mode while its rows still hold it; clearing them first would
    // leave nothing to draw from.
    c.drawMode = drawMode::erase;
    drawEntity(s, row);
    c.drawMode = mode;
    ClearTableRows(c.entities, row, static_cast<int16>(c.entityCount - 1));
    c.entityCount = row;
    c.drawingChanged = drawingChangedMark;
    refreshFreeEntities(c);
    drawingStepTakenBack(s);
}

void functionKey(Symplc& k, int16 scan) {
    const bool shared = sharedFunctionKey(
        k.s, k.frame, scan, [&k] { refusingFailures(k.s, [&k] { symbolQuestions(k.s); }); });
    if (!shared && scan == scanCode::f6) {
        killLast(k);
    }
}

void setUp(Symplc& k) {
    Session& s = k.s;
    CommonBlock& c = s.common;
    s.stepLocation = symplcLocation::setUp;
    setCurrentPen(s);
    showMenuBar(s, menuBar::lineAndBox);
    c.drawMode = drawMode::temporary;
    gridStepsInGridMode(c);
    k.startCount = c.entityCount;
    // Both callbacks hold k by reference, so k has to outlive the frame's use of them.
    k.frame.drawRubber = [&k](bool shown) { drawRubber(k, shown); };
    k.frame.functionKey = [&k](int16 scan) { functionKey(k, scan); };
}

CommandFunction symplcFunction(Symplc& k, int16 number, void (*pass)(Symplc&),
                               bool settings = false) {
    return {.number = number,
            .setUp = [&k] { setUp(k); },
            .pass = [&k, pass] { pass(k); },
            .settings = settings};
}
} // namespace

void runSymplc(Session& s) {
    Symplc k(s);
    runCommandProgram(
        s, k.frame,
        {.moduleName = "SYMPLC",
         .functions = {symplcFunction(k, 1, placeSymbol), symplcFunction(k, 2, makeSymbol),
                       symplcFunction(k, 3, symbolSettings, true)},
         .exit =
             ExitSequence{.step = "EXIT", .location = symplcLocation::exit, .marksCursor = true}});
}

} // namespace quelmar
