#include "commands/dimension/measln.h"

#include "commands/dimension/measln_state.h"
#include "frame/command_program.h"
#include "frame/draw_entity.h"
#include "frame/menu_bars.h"

namespace quelmar {

namespace {
// The letters that MEASLN takes for its own (O and K among them, in place of
// the frame's ortho switch) have nothing to do here beyond the cursor copy.
std::optional<bool> commandLetter(char letter) {
    switch (letter) {
    case 'I':
    case 'M':
    case 'J':
    case 'U':
    case 'B':
    case 'E':
    case 'O':
    case 'K':
        return true;
    default:
        return std::nullopt;
    }
}

void setUp(Measln& m) {
    Session& s = m.s;
    CommonBlock& c = s.common;
    s.stepLocation = measlnLocation::setUp;
    c.drawMode = drawMode::temporary;
    setCurrentPen(s);
    showMenuBar(s, menuBar::lineAndBox);
    gridStepsInGridMode(c);
    // Button 2 never leaves MEASLN; F10 and a hand-over do.
    m.frame.pointInput.secondButtonLeaves = false;
    m.frame.functionKey = [&m](int16 scan) { functionKey(m, scan); };
    m.frame.commandLetter = commandLetter;
}

void settings(Measln& m) {
    setStep(m.s, "SETTINGS", measlnLocation::settings);
    askDimensionSettings(m.s);
}

CommandFunction measlnFunction(Measln& m, int16 number, void (*pass)(Measln&)) {
    return {.number = number, .setUp = [&m] { setUp(m); }, .pass = [&m, pass] { pass(m); }};
}
} // namespace

void functionKey(Measln& m, int16 scan) {
    sharedFunctionKey(m.s, m.frame, scan, [&m] { askDimensionSettings(m.s); });
}

void runMeasln(Session& s) {
    Measln m(s);
    // dimensionActive tells the host that MEASLN runs; it gets its old value
    // back however MEASLN ends.
    runCommandProgram(
        s, m.frame,
        {.moduleName = "MEASLN",
         .namedBeforeFunctionCheck = true,
         .functions = {measlnFunction(m, 1, placeDimensions),
                       measlnFunction(m, 2, deleteDimension),
                       measlnFunction(m, 3, editDimension),
                       {.number = 4, .pass = [&m] { settings(m); }, .settings = true}},
         .ownedFields = {{.field = &CommonBlock::dimensionActive, .during = 1}},
         .exit = ExitSequence{.step = "EXIT", .location = measlnLocation::exit}});
}

} // namespace quelmar
