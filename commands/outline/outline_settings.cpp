#include "commands/outline/ofsline_state.h"

#include "frame/plain_number_text.h"
#include "runtime/number_forms.h"

namespace quelmar {

namespace {
constexpr std::size_t gapField = 8;
}

void setCurrentPen(Session& s) {
    CommonBlock& c = s.common;
    int16 scratch = 0;
    s.engine.engineCall(c.selSetPen, c.drawMode, c.lineType, c.penType, scratch);
}

// The gap is shown and typed in display units.
void gapPrompt(Ofsline& o) {
    CommonBlock& c = o.s.common;
    const real32 shown = c.outlineGap * c.unitFactor;
    while (true) {
        c.inputText = plainNumberText(shown).substr(0, gapField);
        c.inputText.resize(gapField, ' ');
        c.promptText = "Type in gap for parallel outlines (>0)  ";
        askText(o.s);
        if (c.inputText.empty()) {
            break;
        }
        const real32 value = textToNumber(c.inputText);
        if (value == shown) {
            break;
        }
        if (value > 0) {
            c.outlineGap = value / c.unitFactor;
            break;
        }
    }
    setCurrentPen(o.s);
}

void settingsDialog(Ofsline& o) {
    lineOptionQuestions(o.s);
    gapPrompt(o);
}

} // namespace quelmar
