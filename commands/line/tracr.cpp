#include "commands/line/tracr.h"

#include "commands/line/tracr_state.h"
#include "frame/command_program.h"
#include "frame/menu_bars.h"

namespace quelmar {

namespace {
void setUp(Tracr& t) {
    Session& s = t.s;
    CommonBlock& c = s.common;
    t.startCount = c.entityCount;
    s.stepLocation = tracrLocation::setUp;
    takeWorkingPen(t);
    c.drawMode = drawMode::temporary;
    setWorkingPen(t, c.drawMode);
    showMenuBar(s, menuBar::lineAndBox);
    gridStepsInGridMode(c);
    t.frame.functionKey = [&t](int16 scan) { functionKey(t, scan); };
    t.frame.commandLetter = [&t](char letter) { return guideModeKey(t, letter); };
}

// Each function with the set-up they all share. There is no function 7: the
// host never asks for it, and TRACR goes back to the host at once.
CommandFunction tracrFunction(Tracr& t, int16 number, void (*pass)(Tracr&), bool settings = false) {
    return {.number = number,
            .setUp = [&t] { setUp(t); },
            .pass = [&t, pass] { pass(t); },
            .settings = settings};
}
} // namespace

// The copies are forced into the pen range only as they go to the engine.
void takeWorkingPen(Tracr& t) {
    const CommonBlock& c = t.s.common;
    t.work = {c.lineLevel, c.lineType, c.penType};
}

void functionKey(Tracr& t, int16 scan) {
    const bool shared = sharedFunctionKey(t.s, t.frame, scan, [&t] {
        lineOptionQuestions(t.s);
        takeWorkingPen(t);
    });
    if (!shared && scan == scanCode::f6) {
        removeLastLine(t);
    }
}

void runTracr(Session& s) {
    Tracr t(s);
    runCommandProgram(
        s, t.frame,
        {.moduleName = "TRACR",
         .functions = {tracrFunction(t, 1, drawLines), tracrFunction(t, 2, deleteLine),
                       tracrFunction(t, 3, stretchLine), tracrFunction(t, 4, halveLine),
                       tracrFunction(t, 5, divideLine), tracrFunction(t, 6, changeAttributes),
                       tracrFunction(t, 8, lineSettings, true), tracrFunction(t, 9, moveLine),
                       tracrFunction(t, 10, giveCurrentAttributes)}});
}

} // namespace quelmar
