/*
 * Asks for the angle, both scales and the level of symbols, one after another. Each answer is
 * stored before the next question, so a failure partway keeps those already given.
 */
#include "commands/symbol/symplc_state.h"

namespace quelmar {

namespace {
constexpr std::size_t numberField = 8;
constexpr int levelField = 3;
constexpr int16 lowestLevel = 1, highestLevel = 15;
} // namespace

void symbolQuestions(Session& s) {
    DraftingSettings& d = s.drafting;
    // askNumber also gives nothing when the value is unchanged, so the stored angle is then left
    // alone.
    if (const auto angle =
            askNumber(s, "Type in symbol angle in degrees ", numberField, d.symbolAngle)) {
        d.symbolAngle = *angle;
    }
    // Retyping the current scale passes without this test, because askNumber compares with the
    // shown value first.
    const auto positive = [](real32 v) { return v > 0; };
    if (const auto scale =
            askNumber(s, "Type in symbol x scale (>0) ", numberField, d.symbolScaleX, positive)) {
        d.symbolScaleX = *scale;
    }
    if (const auto scale =
            askNumber(s, "Type in symbol y scale (>0) ", numberField, d.symbolScaleY, positive)) {
        d.symbolScaleY = *scale;
    }
    d.symbolLevel = askSetting(s, "Type in level for symbols (1-15) ", levelField, d.symbolLevel,
                               lowestLevel, highestLevel);
}

// A number that does not convert abandons the remaining questions, as under F1.
void symbolSettings(Symplc& k) {
    setStep(k.s, "SETTINGS", symplcLocation::settings);
    refusingFailures(k.s, [&k] { symbolQuestions(k.s); });
}

} // namespace quelmar
