/*
 * Asks for whole-number settings and keeps the current value when the question is left. The same
 * conversion serves the check and the result, so the number tested is the number returned. The
 * line questions store each answer before asking the next.
 */
#include "frame/frame.h"
#include "frame/plain_number_text.h"
#include "runtime/number_forms.h"

namespace quelmar {

namespace {
int16 typedSetting(const text& answer) {
    return nearestInt16(textToNumber(answer));
}

bool convertsToSetting(const text& answer) {
    const std::optional<real32> value = textToNumberWithin(answer);
    return value && nearestInt16Within(*value);
}
} // namespace

int16 askSetting(Session& s, const text& prompt, int width, int16 current, int16 low, int16 high,
                 Unconvertible unconvertible) {
    const std::optional<text> answer = askPromptLine(
        s, prompt, static_cast<std::size_t>(width), plainNumberText(static_cast<real32>(current)),
        [&](const text& typed) {
            // This has to come before typedSetting, so that text that does not convert is asked
            // again without being converted there.
            if (unconvertible == Unconvertible::asksAgain && !convertsToSetting(typed)) {
                return false;
            }
            const int16 value = typedSetting(typed);
            // The current value passes even outside the range: with 0 current and 1 to 15 allowed,
            // 0 is accepted and 16 is not.
            return value == current || (value >= low && value <= high);
        });
    return answer ? typedSetting(*answer) : current;
}

void lineTypeAndPenQuestions(Session& s) {
    CommonBlock& c = s.common;
    c.lineType = askSetting(s, "Type in line type (1-8)", 2, c.lineType, 1, 8);
    c.penType = askSetting(s, "Type in pen type (1-8) ", 2, c.penType, 1, 8);
}

void lineOptionQuestions(Session& s) {
    lineTypeAndPenQuestions(s);
    CommonBlock& c = s.common;
    c.lineLevel = askSetting(s, "Type in level for lines (1-15) ", 3, c.lineLevel, 1, 15);
}

} // namespace quelmar
