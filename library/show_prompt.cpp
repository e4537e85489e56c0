/*
 * Shows a prompt as a field of exactly 80 characters: 100 characters lose the last 20, and 10 gain
 * 70 blanks.
 */
#include "library/library.h"

namespace quelmar {

void ShowPrompt(Session& s, const text& t) {
    constexpr std::size_t fieldWidth = 80;
    text field = t.substr(0, fieldWidth);
    field.resize(fieldWidth, ' ');
    int16 colour = 7;
    int16 mode = 1;
    int16 scratch = 0;
    s.engine.engineCall(s.common.selShowText, field, colour, mode, scratch);
}

} // namespace quelmar
