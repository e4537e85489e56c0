#include "commands/box/rectng.h"

#include "frame/command_program.h"
#include "frame/draw_entity.h"
#include "frame/frame.h"
#include "frame/menu_bars.h"
#include "library/library.h"
#include "library/sound.h"
#include "state/drawing_rows.h"
#include "state/entity_rows.h"

#include <cmath>

namespace quelmar {

namespace {
namespace location {
constexpr int16 setUp = 700;
constexpr int16 corner1 = 710;
constexpr int16 corner2 = 720;
constexpr int16 addToDb = 730;
constexpr int16 exit = 750;
} // namespace location

constexpr real32 minimumSide = 0.001f; // a box narrower than this has no area

struct SavedBox {
    real32 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct BoxCommand {
    Session& s;
    Frame frame = {};
    int16 stage = 1;
    real32 boxWidth = 0, boxHeight = 0;
    int16 startCount = 0;
    int16 workLineType = 1, workPen = 1;
    SavedBox saved = {};
    // The ends last drawn, in engine units, kept so that the same box can be drawn a second time
    // to remove it.
    int16 rubberX1 = 0, rubberY1 = 0, rubberX2 = 0, rubberY2 = 0;
};

// These forced values serve the rubber box only; addLine stores the line type and pen of the
// common block as they are.
void takeWorkingPen(BoxCommand& b) {
    b.workLineType = static_cast<int16>(forcedIntoPenRange(b.s.common.lineType));
    b.workPen = static_cast<int16>(forcedIntoPenRange(b.s.common.penType));
}

// The rubber box runs from the fixed corner to the engine cursor: corner 2 is
// fixed while corner 1 is given again after a step back, corner 1 otherwise.
void drawRubber(BoxCommand& b, bool shown) {
    Session& s = b.s;
    CommonBlock& c = s.common;
    // A box already on the screen is drawn again from the stored ends, since the cursor may have
    // moved since and new ends would leave the old box standing.
    if (!shown) {
        const bool fixedIsCorner2 = b.stage == 1;
        b.rubberX1 = toEngineUnits(s, fixedIsCorner2 ? c.boxX2 : c.boxX1);
        b.rubberY1 = toEngineUnits(s, fixedIsCorner2 ? c.boxY2 : c.boxY1);
        b.rubberX2 = c.engineX;
        b.rubberY2 = c.engineY;
    }
    setPen(s, s.common.drawMode, b.workLineType, b.workPen);
    s.engine.engineCall(c.selXorBox, b.rubberX1, b.rubberY1, b.rubberX2, b.rubberY2);
}

// The room check comes before each line's row, so a box whose four rows fit is
// added whole and the command goes on; with no room RECTNG leaves before the
// row is written.
void addLine(BoxCommand& b, real32 x1, real32 y1, real32 x2, real32 y2) {
    Session& s = b.s;
    CommonBlock& c = s.common;
    checkRoom(s);
    c.drawMode = drawMode::permanent;
    const int16 row = c.entityCount;
    writeLine(c.entities, row,
              {{entityClass::line, c.lineLevel, c.lineType, c.penType, 0, 1}, {x1, y1}, {x2, y2}});
    c.entityCount = static_cast<int16>(c.entityCount + 1);
    c.drawingChanged = drawingChangedMark;
    refreshFreeEntities(c);
    drawEntity(s, row);
}

void addBox(BoxCommand& b) {
    Session& s = b.s;
    CommonBlock& c = s.common;
    setStep(s, "ADD TO DB", location::addToDb);
    // The offsets are measured from corner 1 as it was digitized, so they must be taken before the
    // swaps below.
    c.boxOffsetX = b.frame.workX - c.boxX1;
    c.boxOffsetY = b.frame.workY - c.boxY1;
    // Any diagonal is accepted. Corners (50, 10) and (20, 40) become x 20 to 50 and y 10 to 40,
    // and the lines then run counter-clockwise from (20, 10). The ordered corners stay in the
    // common block, so the next corner 1 starts at this box's lower left.
    if (c.boxX1 > c.boxX2) {
        std::swap(c.boxX1, c.boxX2);
    }
    if (c.boxY1 > c.boxY2) {
        std::swap(c.boxY1, c.boxY2);
    }
    const real32 x1 = c.boxX1, y1 = c.boxY1, x2 = c.boxX2, y2 = c.boxY2;
    addLine(b, x1, y1, x2, y1);
    addLine(b, x2, y1, x2, y2);
    addLine(b, x2, y2, x1, y2);
    addLine(b, x1, y2, x1, y1);
}

void killLastBox(BoxCommand& b) {
    Session& s = b.s;
    CommonBlock& c = s.common;
    if (c.entityCount <= b.startCount) {
        playSound(s, Sound::refuse);
        return;
    }
    // No step label of its own: F6 runs as a key, whose failures are never
    // logged, and the user stays in the corner step.
    for (int i = 0; i < 4 && c.entityCount > b.startCount; ++i) {
        const auto row = static_cast<int16>(c.entityCount - 1);
        drawEntity(s, row);
        c.entities.clearRow(row);
        c.entityCount = row;
    }
    c.drawingChanged = drawingChangedMark;
    refreshFreeEntities(c);
    drawingStepTakenBack(s);
}

void functionKey(BoxCommand& b, int16 scan) {
    // The frame gets the key first, and F6 counts here only if it was not taken there. The
    // callback takes the pen again because the questions may have changed it.
    const bool shared = sharedFunctionKey(b.s, b.frame, scan, [&b] {
        lineOptionQuestions(b.s);
        takeWorkingPen(b);
    });
    if (!shared && scan == scanCode::f6) {
        killLastBox(b);
    }
}

void fixCorner(BoxCommand& b, real32 x, real32 y) {
    b.frame.lastX = b.frame.anchorX = x;
    b.frame.lastY = b.frame.anchorY = y;
}

// Returns false when the user left during corner 1.
bool digitizeCorner1(BoxCommand& b) {
    Session& s = b.s;
    CommonBlock& c = s.common;
    b.stage = 1;
    b.frame.pastFirstStep = false;
    showCommandPrompt(s, "Digitize bottom left corner of box ");
    setStep(s, "CORNER 1", location::corner1);
    moveCursor(s, b.frame, {c.boxX1, c.boxY1});
    b.frame.showRubber = (b.boxWidth != 0 || b.boxHeight != 0) ? 1 : 0;
    getPoint(s, b.frame);
    if (b.frame.leaveFlag != 0) {
        return false;
    }
    b.frame.showRubber = 1;
    c.boxX1 = c.cursorX;
    c.boxY1 = c.cursorY;
    fixCorner(b, c.boxX1, c.boxY1);
    if (b.boxWidth == 0 && b.boxHeight == 0) {
        c.boxX2 = c.boxX1;
        c.boxY2 = c.boxY1;
    }
    return true;
}

enum class Corner2 { added, stepBack, leave };

Corner2 digitizeCorner2(BoxCommand& b) {
    Session& s = b.s;
    CommonBlock& c = s.common;
    while (true) {
        b.stage = 2;
        b.frame.pastFirstStep = true;
        showCommandPrompt(s, "Digitize top right corner of box   ");
        setStep(s, "CORNER 2", location::corner2);
        // Corner 2 at the origin starts again from corner 1; when corner 1 is the
        // origin too, starting again would never end, so the stage goes on.
        if (c.boxX2 == 0 && c.boxY2 == 0 && (c.boxX1 != 0 || c.boxY1 != 0)) {
            c.boxX2 = c.boxX1;
            c.boxY2 = c.boxY1;
            continue;
        }
        moveCursor(s, b.frame, {c.boxX2, c.boxY2});
        getPoint(s, b.frame);
        if (b.frame.leaveFlag != 0) {
            return Corner2::leave;
        }
        c.boxX2 = c.cursorX;
        c.boxY2 = c.cursorY;
        b.boxWidth = c.boxX2 - c.boxX1;
        b.boxHeight = c.boxY2 - c.boxY1;
        if (b.frame.stepBack != 0) {
            b.frame.stepBack = 0;
            markPoint(s, b.frame.workX, b.frame.workY);
            b.frame.lastX = b.frame.workX;
            b.frame.lastY = b.frame.workY;
            showStatus(s, b.frame);
            return Corner2::stepBack;
        }
        if (std::fabs(c.boxX2 - c.boxX1) < minimumSide ||
            std::fabs(c.boxY2 - c.boxY1) < minimumSide) {
            continue;
        }
        addBox(b);
        return Corner2::added;
    }
}

// One box, its corners given again after each step back; leaving returns.
void boxOnce(BoxCommand& b) {
    Session& s = b.s;
    showStatus(s, b.frame);
    b.boxWidth = b.boxHeight = 0;
    s.common.drawMode = drawMode::temporary;
    Corner2 outcome = Corner2::stepBack;
    while (outcome == Corner2::stepBack) {
        if (!digitizeCorner1(b)) {
            return;
        }
        outcome = digitizeCorner2(b);
    }
}

void setUp(BoxCommand& b) {
    Session& s = b.s;
    CommonBlock& c = s.common;
    s.stepLocation = location::setUp;
    takeWorkingPen(b);
    setPen(s, s.common.drawMode, b.workLineType, b.workPen);
    showMenuBar(s, menuBar::lineAndBox);
    c.drawMode = drawMode::temporary;
    if (c.boxX1 == c.boxX2 && c.boxY1 == c.boxY2) {
        c.boxX2 = c.cursorX;
        c.boxY2 = c.cursorY;
    }
    gridStepsInGridMode(c);
    b.startCount = c.entityCount;
    b.saved = {c.boxX1, c.boxY1, c.boxX2, c.boxY2};
    c.boxX1 = c.boxX2 = c.cursorX;
    c.boxY1 = c.boxY2 = c.cursorY;
    b.frame.drawRubber = [&b](bool shown) { drawRubber(b, shown); };
    b.frame.functionKey = [&b](int16 scan) { functionKey(b, scan); };
}

// The box fields are only borrowed: leaving puts back what they held before.
void giveBackBoxFields(BoxCommand& b) {
    CommonBlock& c = b.s.common;
    c.boxX1 = b.saved.x1;
    c.boxY1 = b.saved.y1;
    c.boxX2 = b.saved.x2;
    c.boxY2 = b.saved.y2;
}
} // namespace

void runRectng(Session& s) {
    BoxCommand b{.s = s};
    runCommandProgram(s, b.frame,
                      {.moduleName = "RECTNG",
                       .functions = {{.setUp = [&b] { setUp(b); }, .pass = [&b] { boxOnce(b); }}},
                       .exit = ExitSequence{.step = "EXIT",
                                            .location = location::exit,
                                            .marksCursor = true,
                                            .giveBack = [&b] { giveBackBoxFields(b); }}});
}

} // namespace quelmar
