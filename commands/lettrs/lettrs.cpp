/*
 * Connects the text command to the command program as three functions: placing texts, altering a
 * picked one, and the settings. The first two share setUp, whose flag selects the menu bar and
 * decides whether F6 removes the last text. The callbacks refer to a single Lettrs held by
 * runLettrs, so it has to last as long as the program runs.
 */
#include "commands/lettrs/lettrs.h"

#include "commands/lettrs/lettrs_state.h"
#include "frame/command_program.h"
#include "frame/draw_entity.h"
#include "frame/menu_bars.h"

namespace quelmar {

namespace {
void functionKey(Lettrs& k, int16 scan, bool places) {
    // The shared keys are tried first; F6 is handled here only if they did not take it and this
    // function places texts.
    const bool shared = sharedFunctionKey(k.s, k.frame, scan, [&k] { textSettingsQuestions(k.s); });
    if (!shared && places && scan == scanCode::f6) {
        removeLastText(k);
    }
}

void setUp(Lettrs& k, bool places) {
    Session& s = k.s;
    CommonBlock& c = s.common;
    s.stepLocation = lettrsLocation::setUp;
    setCurrentPen(s);
    showMenuBar(s, places ? menuBar::lineAndBox : menuBar::pickOnly);
    c.drawMode = drawMode::temporary;
    gridStepsInGridMode(c);
    k.frame.drawRubber = [&k](bool shown) { drawTextRubber(k, shown); };
    // The flag is copied into the callback, which is called after setUp has returned and its
    // parameters are gone.
    k.frame.functionKey = [&k, places](int16 scan) { functionKey(k, scan, places); };
}

// The settings on their own: a number that does not convert abandons the
// rest of the questions, as it does under F1.
void textSettings(Lettrs& k) {
    setStep(k.s, "TEXT SETTINGS", lettrsLocation::settings);
    refusingFailures(k.s, [&k] { textSettingsQuestions(k.s); });
}
} // namespace

void runLettrs(Session& s) {
    Lettrs k{.s = s};
    runCommandProgram(
        s, k.frame,
        {.moduleName = "LETTRS",
         .functions =
             {{.number = 1, .setUp = [&k] { setUp(k, true); }, .pass = [&k] { placeText(k); }},
              {.number = 2, .setUp = [&k] { setUp(k, false); }, .pass = [&k] { editText(k); }},
              {.number = 3, .pass = [&k] { textSettings(k); }, .settings = true}},
         .exit =
             ExitSequence{.step = "EXIT", .location = lettrsLocation::exit, .marksCursor = true}});
}

} // namespace quelmar
