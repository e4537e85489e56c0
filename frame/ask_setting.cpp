#include "frame/frame.h"
#include "frame/plain_number_text.h"
#include "runtime/number_forms.h"

namespace quelmar {

int16 askSetting(Session& s, const text& prompt, int width, int16 current, int16 low, int16 high) {
    CommonBlock& c = s.common;
    const auto field = static_cast<std::size_t>(width);
    while (true) {
        c.inputText = plainNumberText(static_cast<real32>(current)).substr(0, field);
        c.inputText.resize(field, ' ');
        c.promptText = prompt;
        askText(s);
        if (c.inputText.empty()) {
            return current;
        }
        const int16 value = nearestInt16(textToNumber(c.inputText));
        if (value == current) {
            return current;
        }
        if (value >= low && value <= high) {
            return value;
        }
    }
}

void lineOptionQuestions(Session& s) {
    CommonBlock& c = s.common;
    c.lineType = askSetting(s, "Type in line type (1-8)", 2, c.lineType, 1, 8);
    c.penType = askSetting(s, "Type in pen type (1-8) ", 2, c.penType, 1, 8);
    c.lineLevel = askSetting(s, "Type in level for lines (1-15) ", 3, c.lineLevel, 1, 15);
}

} // namespace quelmar
