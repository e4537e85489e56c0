/*
 * Shows a message by passing the engine a copy of the text and three zero arguments.
 */
#include "library/library.h"

namespace quelmar {

void ShowMessage(Session& s, const text& t) {
    text message = t;
    int16 scratch1 = 0, scratch2 = 0, scratch3 = 0;
    s.engine.engineCall(s.common.selShowMessage, message, scratch1, scratch2, scratch3);
}

} // namespace quelmar
