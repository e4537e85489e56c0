/*
 * Clears the prompt by sending 80 blanks through the engine call that selShowText selects.
 */
#include "library/library.h"

namespace quelmar {

void ClearPrompt(Session& s) {
    text blanks(80, ' ');
    int16 colour = 0;
    int16 mode = 0;
    int16 scratch = 0;
    s.engine.engineCall(s.common.selShowText, blanks, colour, mode, scratch);
}

} // namespace quelmar
