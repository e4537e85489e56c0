/*
 * Runs the outline command as a loop over contours: pick a first element, walk the contour from
 * it, then build the outlines and let the user decide on them. The state in Ofsline links the
 * steps, and a nonzero leave flag is what ends the loop, so it is tested after the pick and after
 * the decision. Function keys pressed during a pick change the class picked or take back the
 * outlines accepted last.
 */
#include "commands/outline/ofsline_state.h"

#include "frame/menu_bars.h"
#include "frame/pick_entity.h"
#include "library/library.h"
#include "library/sound.h"
#include "state/drawing_rows.h"

#include <cmath>

namespace quelmar {

namespace {

// F6: the outlines accepted last go from the screen and the table.
void killAccepted(Ofsline& o) {
    CommonBlock& c = o.s.common;
    // A block that starts before runFirstRow is left alone, and acceptedRows set to 0 below makes
    // a second F6 do nothing.
    if (o.acceptedRows == 0 || o.acceptedFirstRow < o.runFirstRow) {
        return;
    }
    eraseRows(o, o.acceptedFirstRow, o.acceptedFirstRow + o.acceptedRows - 1);
    // Acceptance put entityCount just past the block, so its first row becomes the free row again:
    // with 8 rows from row 50 the count goes from 58 back to 50.
    c.entityCount = o.acceptedFirstRow;
    refreshFreeEntities(c);
    c.drawingChanged = drawingChangedMark;
    o.acceptedRows = 0;
    drawingStepTakenBack(o.s);
}

// F8: the other class is picked from now on, by the pick going on too.
void toggleClass(Ofsline& o) {
    choosePickClass(o, o.pickClass == pickClassOf::line ? pickClassOf::arc : pickClassOf::line);
}

// The accepted rows and the pick class are not reset, so F6 at the next first pick can still
// remove the outlines of the contour before.
void resetContour(Ofsline& o) {
    o.walk = {};
    o.crosses.clear();
    o.outlines = {};
    o.outlinesDiscarded = false;
    o.sourceMarked = false;
}
} // namespace

void choosePickClass(Ofsline& o, int16 pickClass) {
    o.pickClass = pickClass;
    playSound(o.s, Sound::mode);
    Pause(o.s, modeMessageSeconds);
    showPickPrompt(o);
}

void showPickPrompt(Ofsline& o) {
    showCommandPrompt(o.s, o.pickClass == pickClassOf::line
                               ? "Digitize close to a LINE on contour. F8 for Arcs "
                               : "Digitize close to a ARC on contour. F8 for Lines ");
}

void functionKey(Ofsline& o, int16 scan) {
    if (sharedFunctionKey(o.s, o.frame, scan, [&o] { settingsDialog(o); })) {
        return;
    }
    // During a deletion pick undecided outlines lie from entityCount on, and lowering the count
    // under them would break their block, so F6 acts at the first pick only.
    if (scan == scanCode::f6 && o.pickStep == PickStep::firstElement) {
        killAccepted(o);
    } else if (scan == scanCode::f8) {
        toggleClass(o);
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
    pickEntity(s, o.frame, o.pickClass, arcTolerance, endRow, o.picked);
    o.pickStep = PickStep::firstElement;
    // Leaving and picking nothing both return 0, so callers must test the leave flag before they
    // treat 0 as a miss.
    if (o.frame.leaveFlag != 0) {
        leaveCommand(o);
        return 0;
    }
    if (o.picked.pickedRow != 0) {
        blinkEntity(s, o.picked.pickedRow);
        setCurrentPen(s);
    }
    return o.picked.pickedRow;
}

void contourCommand(Ofsline& o) {
    Session& s = o.s;
    CommonBlock& c = s.common;
    c.drawMode = drawMode::permanent;
    setCurrentPen(s);
    o.frame.workX = c.cursorX;
    o.frame.workY = c.cursorY;
    setEngineCursor(s, o.frame);
    o.pickClass = pickClassOf::line;
    while (true) {
        // Each contour's outlines accepted are a step of the host's Undo.
        beginDrawingStep(s);
        resetContour(o);
        showMenuBar(s, menuBar::outline);
        showPickPrompt(o);
        setStep(s, "START BOUNDARY", ofslineLocation::startBoundary);
        const int16 picked = blinkingPick(o, PickStep::firstElement, c.entityCount);
        if (o.frame.leaveFlag != 0) {
            return;
        }
        // The class is set to lines once before the loop, so a miss keeps the class chosen with F8
        // for the next try.
        if (picked == 0) {
            playSound(s, Sound::refuse);
            continue;
        }
        const TraceOutcome outcome = walkContour(o, picked);
        if (outcome == TraceOutcome::left) {
            return;
        }
        // An abandoned or too long contour builds nothing and the user picks afresh.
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
