#include "commands/outline/ofsline_state.h"

#include "library/library.h"
#include "library/sound.h"
#include "state/attribute_word.h"
#include "state/drawing_rows.h"

#include <algorithm>

namespace quelmar {

namespace {
constexpr const char* decisionBar =
    "1.      2.      3.      4.      5.      6.KILL  7.GAP   8.ACCEPT9.DEL   0.ABORT";
constexpr const char* decisionPrompt =
    "Use menu option to Change Gap F7, Accept F8, Delete F9, or Abort F10";

enum class Decision { open, finished, rebuild, aborted };

int blockEnd(const OutlineBlock& b) {
    return b.firstRow + b.rows - 1;
}

void accept(Ofsline& o) {
    CommonBlock& c = o.s.common;
    c.entityCount = static_cast<int16>(o.outlines.firstRow + o.outlines.rows);
    refreshFreeEntities(c);
    o.acceptedFirstRow = o.outlines.firstRow;
    o.acceptedRows = o.outlines.rows;
}

// Builds, joins and draws both outlines; with no room for them the command
// leaves for the host.
void buildAndShow(Ofsline& o) {
    Session& s = o.s;
    CommonBlock& c = s.common;
    setStep(s, "BOUNDARY FOUND", ofslineLocation::boundaryFound);
    if (!buildOutlines(c, o.walk.traced, o.outlines)) {
        leaveTableFull(s);
    }
    o.outlinesDiscarded = false;
    for (OutlineSide& side : o.outlines.sides) {
        joinOutline(c, side, o.walk.traced.closed);
        for (const int16 row : outlineRows(c.entities, side)) {
            drawEntity(s, row);
        }
    }
}

// As for a key of the point input, a failure in the answer (a number beyond
// the real range) only plays soundRefuse: the gap stays as it was.
void changeGap(Ofsline& o) {
    refusingFailures(o.s, [&o] { gapPrompt(o); });
}

void showDecisionMenu(Session& s) {
    showMenuBar(s, decisionBar);
    showCommandPrompt(s, decisionPrompt);
}

Decision decisionKeyPressed(Ofsline& o, int16 scan) {
    switch (scan) {
    case scanCode::f6:
        discardOutlines(o);
        return Decision::finished;
    case scanCode::f7:
        discardOutlines(o);
        changeGap(o);
        return Decision::rebuild;
    case scanCode::f8:
        accept(o);
        return Decision::finished;
    case scanCode::f9:
        deletePick(o);
        return o.frame.leaveFlag != 0 ? Decision::aborted : Decision::open;
    case scanCode::f10:
        o.frame.leaveFlag = leaveValue;
        return Decision::aborted;
    default:
        return Decision::open;
    }
}

Decision decide(Ofsline& o) {
    Session& s = o.s;
    CommonBlock& c = s.common;
    playSound(s, Sound::extra);
    setStep(s, "ACCEPT OR DEL", ofslineLocation::acceptOrDelete);
    markPoint(s, c.cursorX, c.cursorY);
    showDecisionMenu(s);
    while (true) {
        // Pointer moves are not followed: the mark stays at the cursor.
        markPoint(s, c.cursorX, c.cursorY);
        showStatus(s, o.frame);
        int16 x = toEngineUnits(s, c.cursorX), y = toEngineUnits(s, c.cursorY);
        ReadInputEvent(s, x, y, o.frame.button, o.frame.event);
        if (o.frame.event == inputEvent::handOver) {
            // Another command was chosen: these outlines are not accepted.
            handOverEvent(s, o.frame);
            return Decision::aborted;
        }
        if (o.frame.event != inputEvent::key) {
            continue;
        }
        const Decision decision = decisionKeyPressed(o, y);
        if (decision != Decision::open) {
            return decision;
        }
        showDecisionMenu(s);
    }
}

// The contour is done with: a source contour marked for deletion goes, the
// walk's markers are removed and the next contour is picked for lines.
void finishContour(Ofsline& o) {
    Session& s = o.s;
    CommonBlock& c = s.common;
    if (o.sourceMarked) {
        clearSourceContour(o);
        o.sourceMarked = false;
    }
    removeTracingMarkers(o);
    c.drawMode = drawMode::permanent;
    clearWorkTables(c, o.walk.traced);
    c.drawingChanged = drawingChangedMark;
    o.pickClass = pickClassOf::line;
    showPickPrompt(o);
}
} // namespace

void buildAndDecide(Ofsline& o) {
    Decision decision = Decision::rebuild;
    while (decision == Decision::rebuild) {
        buildAndShow(o);
        decision = decide(o);
    }
    if (decision == Decision::aborted) {
        abortOutlines(o);
        return;
    }
    finishContour(o);
}

void discardOutlines(Ofsline& o) {
    if (o.outlinesDiscarded) {
        return;
    }
    eraseRows(o, o.outlines.firstRow, blockEnd(o.outlines));
    o.outlinesDiscarded = true;
}

void eraseRows(Ofsline& o, int firstRow, int lastRow) {
    Session& s = o.s;
    CommonBlock& c = s.common;
    const int last = std::min(lastRow, c.entities.rows());
    c.drawMode = drawMode::erase;
    for (int row = firstRow; row <= last;) {
        const Cell& word = c.entities.word(row, 1);
        const int rows = std::max<int>(word[3], 1);
        const int entityClass = decodeAttributes(word).entityClass;
        if (!c.entities.isCleared(row) && entityClass >= 1 && entityClass <= 4) {
            drawEntity(s, static_cast<int16>(row));
        }
        row += rows;
    }
    c.drawMode = drawMode::permanent;
    for (int row = firstRow; row <= last; ++row) {
        c.entities.clearRow(row);
    }
}

} // namespace quelmar
