#include "commands/line/tracr.h"

#include "commands/line/tracr_state.h"
#include "frame/menu_bars.h"

namespace quelmar {

namespace {
constexpr int16 functionCount = 10;
constexpr int16 noFunction = 7; // the host never asks for it

void setUp(Tracr& t) {
    Session& s = t.s;
    CommonBlock& c = s.common;
    c.moduleName = "TRACR";
    s.stepLocation = tracrLocation::setUp;
    takeWorkingPen(t);
    c.drawMode = drawMode::temporary;
    setWorkingPen(t, c.drawMode);
    showMenuBar(s, menuBar::lineAndBox);
    gridStepsInGridMode(c);
    t.frame.functionKey = [&t](int16 scan) { functionKey(t, scan); };
    t.frame.commandLetter = [&t](char letter) { return guideModeKey(t, letter); };
}

void runFunction(Tracr& t, int16 function) {
    switch (function) {
    case 1:
        drawLines(t);
        break;
    case 2:
        deleteLine(t);
        break;
    case 3:
        stretchLine(t);
        break;
    case 4:
        halveLine(t);
        break;
    case 5:
        divideLine(t);
        break;
    case 6:
        changeAttributes(t);
        break;
    case 8:
        lineSettings(t);
        break;
    case 9:
        moveLine(t);
        break;
    default: // 10, the others never get here
        giveCurrentAttributes(t);
        break;
    }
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
    runUnderErrorTrap(s, [&t] {
        Session& session = t.s;
        startUp(session, t.frame);
        const int16 function = session.common.subCommand;
        // Function 7 has no body and the others lie outside TRACR: repeating
        // nothing would never end, so TRACR goes back to the host at once.
        if (function < 1 || function > functionCount || function == noFunction) {
            leaveToHost(session);
        }
        t.startCount = session.common.entityCount;
        setUp(t);
        while (t.frame.leaveFlag == 0) {
            runFunction(t, function);
        }
        leaveToHost(session);
    });
}

} // namespace quelmar
