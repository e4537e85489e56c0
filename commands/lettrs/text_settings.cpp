/*
 * Asks the user for the text settings one after another and checks each number against its limits.
 * Each answer is stored before the next question is put, so answers already given stand even if a
 * later question is abandoned. The present value goes along with each question, and the
 * justification is translated between its stored code and its letter on the way out and back.
 */
#include "commands/lettrs/lettrs_state.h"

#include <cmath>

namespace quelmar {

namespace {
constexpr std::size_t numberField = 8;
constexpr real32 largestHeight = 100;
constexpr real32 smallestWidthFactor = 0.1f, largestWidthFactor = 10;
// Beyond it the letters would lie flatter than they stand.
constexpr real32 largestSlant = 45;
constexpr real32 wholeTurn = 360;

// The justifications by their letters, in the order of the question.
struct JustificationLetter {
    char letter;
    int16 code;
};
constexpr JustificationLetter justificationLetters[] = {{'L', justification::left},
                                                        {'C', justification::centre},
                                                        {'R', justification::right},
                                                        {'F', justification::fitted}};

// A code that is not in the table is offered as L, matching the fallback to left in codeOf.
text letterOf(int16 code) {
    for (const JustificationLetter& j : justificationLetters) {
        if (j.code == code) {
            return text(1, j.letter);
        }
    }
    return "L";
}

int16 codeOf(char letter) {
    for (const JustificationLetter& j : justificationLetters) {
        if (j.letter == letter) {
            return j.code;
        }
    }
    return justification::left;
}

// An absent answer leaves the setting untouched.
void setFrom(real32& setting, std::optional<real32> answer) {
    if (answer) {
        setting = *answer;
    }
}
} // namespace

// Height, angle, width factor, slant, justification, level and pen, in this
// order; an empty answer keeps a setting, one out of range asks again.
void textSettingsQuestions(Session& s) {
    DraftingSettings& d = s.drafting;
    CommonBlock& c = s.common;
    setFrom(d.textHeight, askNumber(s, "Type in height for text in mm ", numberField, d.textHeight,
                                    [](real32 v) { return v > 0 && v <= largestHeight; }));
    if (const std::optional<real32> angle =
            askNumber(s, "Type in angle for text in degrees ", numberField, d.textAngle,
                      [](real32 v) { return std::fabs(v) <= wholeTurn; })) {
        // Negative angles are stored as their positive equivalent: -90 becomes 270 and -360
        // becomes 0, while 360 stays as typed.
        d.textAngle = *angle < 0 ? *angle + wholeTurn : *angle;
    }
    setFrom(
        d.textWidthFactor,
        askNumber(s, "Type in width factor for text (0.1-10) ", numberField, d.textWidthFactor,
                  [](real32 v) { return v >= smallestWidthFactor && v <= largestWidthFactor; }));
    setFrom(d.textSlant,
            askNumber(s, "Type in slant for text (+ or - 45) ", numberField, d.textSlant,
                      [](real32 v) { return std::fabs(v) <= largestSlant; }));
    // The letters accepted here must match justificationLetters; one added here alone would be
    // stored as left.
    if (const std::optional<char> letter = askLetter(
            s, "Select text justification Left, Centre, Right or Fitted. Enter L, C, R or F", 1,
            letterOf(d.textJustification), "LCRF")) {
        d.textJustification = codeOf(*letter);
    }
    d.textLevel = askSetting(s, "Type in level for texts (1-15) ", 3, d.textLevel, 1, 15);
    // The pen is kept in the common block, not in the drafting settings, and lines are written
    // with the same penType, so an answer here changes the pen for lines too.
    c.penType = askSetting(s, "Type in pen type (1-8) ", 2, c.penType, 1, 8);
}

} // namespace quelmar
