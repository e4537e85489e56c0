#include "commands/line/tracr_state.h"

namespace quelmar {

// Line type, pen and level for lines. A number that does not convert (99999)
// abandons the remaining questions, as it does under F1, rather than ending
// TRACR through the error trap with the settings half set.
void askLineSettings(Tracr& t) {
    refusingFailures(t.s, [&t] { lineOptionQuestions(t.s); });
}

void lineSettings(Tracr& t) {
    setStep(t.s, "SETTINGS", tracrLocation::settings);
    askLineSettings(t);
    setStep(t.s, "EXIT LINE", tracrLocation::exit);
}

} // namespace quelmar
