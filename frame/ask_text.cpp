/*
 * Runs the engine's input line on promptText and inputText, then trims, so an answer of blanks
 * reaches the callers as empty.
 */
#include "frame/frame.h"
#include "library/library.h"

namespace quelmar {

void askText(Session& s) {
    CommonBlock& c = s.common;
    int16 scratch1 = 0, scratch2 = 0;
    s.engine.engineCall(c.selInputLine, c.promptText, c.inputText, scratch1, scratch2);
    TrimRight(c.inputText);
}

} // namespace quelmar
