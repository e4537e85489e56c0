/*
 * Offers a one-line field holding a preset value and repeats it until the caller's test passes or
 * the answer is blank, which counts as no answer.
 */
#include "frame/frame.h"

namespace quelmar {

std::optional<text> askPromptLine(Session& s, const text& prompt, std::size_t width,
                                  const text& shown,
                                  const std::function<bool(const text&)>& accepts) {
    CommonBlock& c = s.common;
    while (true) {
        // A refused answer is dropped: each pass starts again from the preset, cut or blank-padded
        // to the field width.
        c.inputText = shown.substr(0, width);
        c.inputText.resize(width, ' ');
        c.promptText = prompt;
        askText(s);
        if (c.inputText.empty()) {
            return std::nullopt;
        }
        if (!accepts || accepts(c.inputText)) {
            return c.inputText;
        }
    }
}

} // namespace quelmar
