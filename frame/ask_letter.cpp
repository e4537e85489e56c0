#include "frame/frame.h"

#include <cctype>

namespace quelmar {

namespace {
// The first of the letters that the answer holds, in the order of the letters.
std::optional<char> firstLetterIn(const text& answer, const text& letters) {
    for (const char letter : letters) {
        const auto lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        if (answer.find(letter) != text::npos || answer.find(lower) != text::npos) {
            return letter;
        }
    }
    return std::nullopt;
}
} // namespace

std::optional<char> askLetter(Session& s, const text& prompt, std::size_t width,
                              const text& current, const text& letters) {
    const std::optional<text> answer =
        askPromptLine(s, prompt, width, current, [&letters](const text& typed) {
            return firstLetterIn(typed, letters).has_value();
        });
    if (!answer) {
        return std::nullopt;
    }
    return firstLetterIn(*answer, letters);
}

} // namespace quelmar
