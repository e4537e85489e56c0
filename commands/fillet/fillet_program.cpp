/*
 * Sets up the frame of a fillet program and runs the arc fillets as a command program.
 * runArcFilletProgram passes on the set-up, the fillet made on each pass and the exit step, and
 * the set-up in turn installs the function keys and point input.
 */
#include "commands/fillet/fillet_state.h"

#include "frame/command_program.h"
#include "frame/draw_entity.h"
#include "frame/menu_bars.h"

namespace quelmar {

namespace {
void filletFunctionKey(Fillet& f, int16 scan) {
    // Shared keys come first; F6 and F9 are looked at only when that handler did not take the key.
    if (sharedFunctionKey(f.s, f.frame, scan, [&f] { filletSettings(f); })) {
        return;
    }
    // An unset undo leaves F6 without effect.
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
    gridStepsInGridMode(c);
    // The handler is stored in f.frame and refers to f itself, so f must not be moved or destroyed
    // while the frame is in use.
    f.frame.functionKey = [&f](int16 scan) { filletFunctionKey(f, scan); };
    f.frame.pointInput = {.pickingAids = true, .withinCursorLimits = f.withinCursorLimits};
}

void runArcFilletProgram(Fillet& f, const text& moduleName,
                         const std::function<void(Fillet&)>& filletOnce) {
    Session& s = f.s;
    const auto setUp = [&f] {
        f.s.stepLocation = filletLocation::setUp;
        setCurrentPen(f.s);
        setUpFilletFrame(f);
    };
    // An arc pick sets arcClassMerge; the host gets it back at 0 however the run ends.
    runCommandProgram(
        s, f.frame,
        {.moduleName = moduleName,
         .functions = {{.setUp = setUp, .pass = [&f, &filletOnce] { filletOnce(f); }}},
         .ownedFields = {{.field = &CommonBlock::arcClassMerge, .givenBack = 0}},
         .exit =
             ExitSequence{.step = "EXIT", .location = filletLocation::exit, .marksCursor = true}});
}

} // namespace quelmar
