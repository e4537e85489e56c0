#include "commands/fillet/fillet_state.h"

#include "frame/draw_entity.h"
#include "frame/menu_bars.h"
#include "state/drawing_rows.h"

namespace quelmar {

namespace {
constexpr real32 smallestRadius = 0.1f; // in display units, as typed
constexpr std::size_t radiusField = 8;

void filletFunctionKey(Fillet& f, int16 scan) {
    if (sharedFunctionKey(f.s, f.frame, scan, [&f] { filletSettings(f); })) {
        return;
    }
    if (scan == scanCode::f6 && f.undo) {
        f.undo();
    } else if (scan == scanCode::f9) {
        radiusPrompt(f);
    }
}
} // namespace

void setUpFilletFrame(Fillet& f) {
    CommonBlock& c = f.s.common;
    showMenuBar(f.s, menuBar::fillet);
    c.drawMode = drawMode::temporary;
    if (c.cursorMode == cursorMode::snapToGrid) {
        c.cursorStepX = c.gridStepX;
        c.cursorStepY = c.gridStepY;
    }
    f.frame.functionKey = [&f](int16 scan) { filletFunctionKey(f, scan); };
    f.frame.pointInput = {.pickingAids = true, .withinCursorLimits = f.withinCursorLimits};
}

void startSingleFunction(Fillet& f, const text& moduleName) {
    Session& s = f.s;
    CommonBlock& c = s.common;
    c.moduleName = moduleName;
    s.stepLocation = filletLocation::setUp;
    setCurrentPen(s);
    setUpFilletFrame(f);
}

void filletSettings(Fillet& f) {
    CommonBlock& c = f.s.common;
    lineTypeAndPenQuestions(f.s);
    c.arcLevel = askSetting(f.s, "Type in level for arcs (1-15) ", 2, c.arcLevel, 1, 15);
    radiusPrompt(f);
}

void radiusPrompt(Fillet& f) {
    CommonBlock& c = f.s.common;
    const std::optional<real32> typed =
        askNumber(f.s, "Type in fillet radius in mm  ", radiusField, c.filletRadius * c.unitFactor,
                  [](real32 value) { return value >= smallestRadius; });
    if (typed) {
        c.filletRadius = *typed / c.unitFactor;
    }
}

void startStep(Fillet& f, bool first) {
    f.frame.pastFirstStep = !first;
    if (!first) {
        f.frame.anchorX = f.s.common.cursorX;
        f.frame.anchorY = f.s.common.cursorY;
    }
}

void leaveProgram(Fillet& f, const text& step) {
    setStep(f.s, step, filletLocation::exit);
    leaveToHost(f.s);
}

void leaveArcProgram(Fillet& f) {
    CommonBlock& c = f.s.common;
    setStep(f.s, "EXIT", filletLocation::exit);
    c.arcClassMerge = 0;
    markPoint(f.s, c.cursorX, c.cursorY);
    leaveToHost(f.s);
}

void leaveWithCandidates(Fillet& f, const text& step, int16 rowA, int16 rowB, bool markCursor) {
    CommonBlock& c = f.s.common;
    setStep(f.s, step, filletLocation::exit);
    removeCandidates(f);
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
