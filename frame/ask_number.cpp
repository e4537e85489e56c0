#include "frame/frame.h"
#include "runtime/number_forms.h"

namespace quelmar {

namespace {
// The printed form without the blank that stands for a plus sign.
text shownNumberText(real32 value) {
    text shown = shortRealText(value);
    if (!shown.empty() && shown.front() == ' ') {
        shown.erase(0, 1);
    }
    return shown;
}
} // namespace

std::optional<real32> askNumber(Session& s, const text& prompt, std::size_t width,
                                std::optional<real32> current,
                                const std::function<bool(real32)>& accepts,
                                Unconvertible unconvertible) {
    const text shown = current ? shownNumberText(*current) : text();
    // The value as the user sees it in the field, which may cut a long text.
    const std::optional<real32> shownValue =
        current ? std::optional<real32>(textToNumber(shown.substr(0, width))) : std::nullopt;
    const auto unchanged = [&shownValue](real32 value) { return shownValue == value; };
    const std::optional<text> answer =
        askPromptLine(s, prompt, width, shown, [&](const text& typed) {
            if (unconvertible == Unconvertible::asksAgain && !textToNumberWithin(typed)) {
                return false;
            }
            const real32 value = textToNumber(typed);
            return unchanged(value) || !accepts || accepts(value);
        });
    if (!answer) {
        return std::nullopt;
    }
    const real32 value = textToNumber(*answer);
    if (unchanged(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace quelmar
