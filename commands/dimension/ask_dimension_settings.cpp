#include "commands/dimension/measln_state.h"

#include <cmath>

namespace quelmar {

namespace {
// Wide enough for a number as the platform prints it.
constexpr std::size_t numberWidth = 8;
// A text row keeps 15 x font + pen in one byte: a higher font could not be
// stored, and every dimension after it would fail.
constexpr int16 highestStoredFont = 16;

// A number that no setting can hold (99999 for a whole number, 1e39 for any)
// is out of every range: the question is asked again.
constexpr Unconvertible outOfRange = Unconvertible::asksAgain;

void askLength(Session& s, const text& prompt, real32& setting, real32 low, real32 high) {
    if (const std::optional<real32> value = askNumber(
            s, prompt, numberWidth, setting, [=](real32 v) { return v >= low && v <= high; },
            outOfRange)) {
        setting = *value;
    }
}

int16 askWhole(Session& s, const text& prompt, int width, int16 setting, int16 low, int16 high) {
    return askSetting(s, prompt, width, setting, low, high, outOfRange);
}
} // namespace

void askDimensionSettings(Session& s) {
    CommonBlock& c = s.common;
    // Arrow 0 (no arrows) is taken, although the prompt names 1 to 9.
    c.dimArrow = askWhole(s, "Type in arrow number for dimensions (1-9) ", 2, c.dimArrow, 0, 9);
    if (const std::optional<char> leader = askLetter(
            s, "Select leader line condition Both ends, Start, End, or None. Enter BSE or N", 4,
            c.dimLeader, "BSEN")) {
        c.dimLeader = text(1, *leader);
    }
    askLength(s, "Type in leader line extension in mm. ", c.dimLeaderExt, 0.1f, HUGE_VALF);
    c.dimLevel = askWhole(s, "Type in level for dimensions (1-15) ", 3, c.dimLevel, 1, 15);
    askLength(s, "Type in height for dimension text ", c.dimTextHeight, 1, 100);
    c.penType = askWhole(s, "Type in pen type to use for Dimensions (1-8) ", 2, c.penType, 1, 8);
    askLength(s, "Type in width for dimension text ", c.dimTextWidth, 1, 100);
    c.dimTextPen = askWhole(s, "Type in pen for dimension text (1-8) ", 2, c.dimTextPen, 1, 8);
    c.dimTextFont =
        askWhole(s, "Type in dimension text font number ", 3, c.dimTextFont, 0, highestStoredFont);
    askLength(s, "Type in slant for dimension text (+ or - 30) ", c.dimTextSlant, -30, 30);
    c.dimDecimals = askWhole(s, "Type in no. of decimal places for dimension accuracy (0-5)", 2,
                             c.dimDecimals, 0, 5);
}

} // namespace quelmar
