/*
 * MODIFY runs its functions through the shared command program and gives them one way to ask for a
 * point. During input, functionKey only records what F2 or F6 asked for and ends the wait;
 * askPoint then turns those flags into a PointAnswer. The functions act on that answer and need
 * not look at the keys themselves.
 */
#include "commands/modify/modify.h"

#include "commands/modify/modify_state.h"
#include "frame/command_program.h"
#include "frame/menu_bars.h"

namespace quelmar {

namespace {
void setUp(Modify& m) {
    Session& s = m.s;
    CommonBlock& c = s.common;
    s.stepLocation = modifyLocation::setUp;
    c.drawMode = drawMode::temporary;
    showMenuBar(s, menuBar::modify);
    gridStepsInGridMode(c);
    // The handler refers to m, which lives in runModify for as long as the command program runs.
    m.frame.functionKey = [&m](int16 scan) { functionKey(m, scan); };
}

CommandFunction modifyFunction(Modify& m, int16 number, void (*pass)(Modify&),
                               bool settings = false) {
    return {.number = number,
            .setUp = [&m] { setUp(m); },
            .pass = [&m, pass] { pass(m); },
            .settings = settings};
}
} // namespace

void functionKey(Modify& m, int16 scan) {
    Frame& f = m.frame;
    // Shared keys are served first, and a key taken there never reaches the F2 and F6 tests below.
    if (sharedFunctionKey(m.s, f, scan, [&m] { lineOptionQuestions(m.s); })) {
        return;
    }
    if (scan == scanCode::f2) {
        m.ended = true;
        f.pointDone = 1;
    } else if (scan == scanCode::f6) {
        // The take-back is not done inside the key handler but waits until getPoint has returned,
        // in askPoint.
        m.takeBackAsked = true;
        f.pointDone = 1;
    }
}

PointAnswer askPoint(Modify& m, const text& label, int16 location, const text& prompt) {
    Session& s = m.s;
    Frame& f = m.frame;
    setStep(s, label, location);
    showCommandPrompt(s, prompt);
    // The flags are cleared before each wait, so that a key pressed at an earlier prompt cannot
    // answer this one.
    m.ended = m.takeBackAsked = false;
    f.stepBack = 0;
    getPoint(s, f);
    // The order sets the priority: leaving the command overrides a pending F6, and no operation is
    // then taken back.
    if (f.leaveFlag != 0) {
        return PointAnswer::left;
    }
    if (m.takeBackAsked) {
        takeBackOperation(m);
        return PointAnswer::takenBack;
    }
    if (m.ended) {
        return PointAnswer::ended;
    }
    if (f.stepBack != 0) {
        f.stepBack = 0;
        return PointAnswer::stepBack;
    }
    return PointAnswer::point;
}

void runModify(Session& s) {
    Modify m(s);
    runCommandProgram(
        s, m.frame,
        {.moduleName = "MODIFY",
         .functions = {modifyFunction(m, 1, eraseEntities), modifyFunction(m, 2, moveEntities),
                       modifyFunction(m, 3, copyEntities), modifyFunction(m, 4, rotateEntities),
                       modifyFunction(m, 5, mirrorEntities), modifyFunction(m, 6, scaleEntities),
                       modifyFunction(m, 7, trimEntities), modifyFunction(m, 8, extendEntities),
                       modifyFunction(m, 9, modifySettings, true)},
         .exit = ExitSequence{.step = "EXIT", .location = modifyLocation::exit}});
}

} // namespace quelmar
