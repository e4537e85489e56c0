/*
 * Asks through the engine with a copy of the const question; the scratch arguments are discarded.
 */
#include "library/library.h"

namespace quelmar {

void AskYesNo(Session& s, const text& question, int16& answer) {
    text asked = question;
    int16 scratch1 = 0, scratch2 = 0;
    s.engine.engineCall(s.common.selAskYesNo, asked, answer, scratch1, scratch2);
}

} // namespace quelmar
