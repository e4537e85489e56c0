#include "commands/outline/ofsline_state.h"

namespace quelmar {

namespace {
constexpr std::size_t gapField = 8;
}

// The gap is shown and typed in display units.
void gapPrompt(Ofsline& o) {
    CommonBlock& c = o.s.common;
    // An unchanged answer comes back empty, so the stored gap keeps its exact value instead of the
    // rounded text shown.
    if (const std::optional<real32> gap =
            askNumber(o.s, "Type in gap for parallel outlines (>0)  ", gapField,
                      c.outlineGap * c.unitFactor, [](real32 value) { return value > 0; })) {
        c.outlineGap = *gap / c.unitFactor;
    }
    setCurrentPen(o.s);
}

// Function 2 asks as F1 does: a number that does not convert (99999 at a
// level, 1e39 for the gap) drops the questions after it.
void settingsDialog(Ofsline& o) {
    refusingFailures(o.s, [&o] {
        lineOptionQuestions(o.s);
        gapPrompt(o);
    });
}

} // namespace quelmar
