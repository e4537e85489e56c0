#include "commands/outline/ofsline_state.h"

#include "frame/menu_bars.h"
#include "frame/pick_entity.h"
#include "library/library.h"
#include "library/sound.h"

#include <cmath>

namespace quelmar {

namespace {
constexpr real32 blinkSeconds = 0.5f;
constexpr int16 f8 = 66;

// F6: the outlines accepted last go from the screen and the table.
void killAccepted(Ofsline& o) {
    CommonBlock& c = o.s.common;
    if (o.acceptedRows == 0 || o.acceptedFirstRow < o.runFirstRow) {
        return;
    }
    eraseRows(o, o.acceptedFirstRow, o.acceptedFirstRow + o.acceptedRows - 1);
    c.entityCount = o.acceptedFirstRow;
    c.freeEntities = static_cast<int16>(c.entityCapacity - c.entityCount);
    c.drawingChanged = 9;
    o.acceptedRows = 0;
}

// F8: the other class is picked from now on; the pick going on starts again
// so that it searches for it.
void toggleClass(Ofsline& o) {
    Session& s = o.s;
    o.pickClass = o.pickClass == pickClassOf::line ? pickClassOf::arc : pickClassOf::line;
    playSound(s, Sound::mode);
    Pause(s, blinkSeconds);
    showPickPrompt(o);
    o.frame.stepBack = 1;
    o.frame.pointDone = 1;
}

void blink(Ofsline& o, int16 row) {
    CommonBlock& c = o.s.common;
    c.drawMode = 3;
    drawEntityRow(o.s, row);
    Pause(o.s, blinkSeconds);
    c.drawMode = 1;
    drawEntityRow(o.s, row);
    setCurrentPen(o.s);
}

void resetContour(Ofsline& o) {
    o.walk = {};
    o.crosses.clear();
    o.outlines = {};
    o.outlinesDiscarded = false;
    o.sourceMarked = false;
}
} // namespace

void showPickPrompt(Ofsline& o) {
    showCommandPrompt(o.s, o.pickClass == pickClassOf::line
                               ? "Digitize close to a LINE on contour. F8 for Arcs "
                               : "Digitize close to a ARC on contour. F8 for Lines ");
}

void functionKey(Ofsline& o, int16 scan) {
    switch (scan) {
    case scanCode::f1:
        settingsDialog(o);
        break;
    case scanCode::f4:
        nextCursorMode(o.s);
        break;
    case scanCode::f6:
        if (o.pickStep == PickStep::firstElement) {
            killAccepted(o);
        }
        break;
    case f8:
        toggleClass(o);
        break;
    case scanCode::f10:
        o.frame.leaveFlag = leaveValue;
        o.frame.pointDone = 1;
        break;
    default:
        break;
    }
}

void leaveCommand(Ofsline& o) {
    Session& s = o.s;
    setStep(s, "EXIT", ofslineLocation::exit);
    markPoint(s, s.common.cursorX, s.common.cursorY);
    s.common.arcClassMerge = 0;
    o.frame.leaveFlag = leaveValue;
}

int16 blinkingPick(Ofsline& o, PickStep step, int16 endRow) {
    Session& s = o.s;
    o.pickStep = step;
    const real32 arcTolerance = 10 * std::fabs(s.common.cursorIncrement);
    o.picked = {};
    do {
        o.frame.stepBack = 0;
        pickEntity(s, o.frame, o.pickClass, arcTolerance, endRow, o.picked,
                   [&o] { pickPointInput(o.s, o.frame); });
    } while (o.frame.stepBack != 0 && o.frame.leaveFlag == 0);
    o.pickStep = PickStep::firstElement;
    if (o.frame.leaveFlag != 0) {
        leaveCommand(o);
        return 0;
    }
    if (o.picked.pickedRow != 0) {
        blink(o, o.picked.pickedRow);
    }
    return o.picked.pickedRow;
}

void contourCommand(Ofsline& o) {
    Session& s = o.s;
    CommonBlock& c = s.common;
    c.drawMode = 1;
    setCurrentPen(s);
    o.pickClass = pickClassOf::line;
    while (true) {
        resetContour(o);
        showMenuBar(s, menuBar::outline);
        showPickPrompt(o);
        setStep(s, "START BOUNDARY", ofslineLocation::startBoundary);
        const int16 picked = blinkingPick(o, PickStep::firstElement, c.entityCount);
        if (o.frame.leaveFlag != 0) {
            return;
        }
        if (picked == 0) {
            playSound(s, Sound::refuse);
            continue;
        }
        const TraceOutcome outcome = walkContour(o, picked);
        if (outcome == TraceOutcome::left) {
            return;
        }
        if (outcome != TraceOutcome::found) {
            continue;
        }
        buildAndDecide(o);
        if (o.frame.leaveFlag != 0) {
            return;
        }
    }
}

} // namespace quelmar
