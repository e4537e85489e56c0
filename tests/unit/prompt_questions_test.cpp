// The prompt-line questions of the frame as the commands ask them: the fillet
// radius, the outline gap, the dimension text slant and the import's scale for
// numbers, the dimension leader for letters, and the option questions. Each case
// gives the answers typed in turn, what the question returns, and how often it
// was asked.

#include "runtime/failure.h"
#include "tests/support/failure_of.h"
#include "tests/support/frame_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quelmar {
namespace {

using testing_support::failureOf;

class PromptQuestionTest : public ::testing::Test, protected FrameSession {
protected:
    // Replaces any answers still waiting, so a test's queue holds just what it gives here.
    void answer(const std::vector<std::string>& answers) {
        engine.lineAnswers.assign(answers.begin(), answers.end());
    }
    // Catches a question that stopped asking too early. Asking too often is caught by the count of
    // fieldsShown, where a test compares it.
    void expectAllAnswered() { EXPECT_TRUE(engine.lineAnswers.empty()) << "answers left over"; }
};

struct NumberQuestion {
    const char* prompt;
    std::size_t width;
    // The value offered in the field. Without one the field is blank, and an empty answer still
    // returns no value.
    std::optional<real32> current;
    // A value for which this returns false is asked for again. When it is empty any number is
    // taken, and askNumber must not call it then, since calling an empty std::function throws.
    std::function<bool(real32)> accepts;
};

const NumberQuestion radius{"Type in fillet radius in mm  ", 8, 10.0f,
                            [](real32 v) { return v >= 0.1f; }};
const NumberQuestion gap{"Type in gap for parallel outlines (>0)  ", 8, 5.0f,
                         [](real32 v) { return v > 0; }};
const NumberQuestion slant{"Type in slant for dimension text (+ or - 30) ", 8, -15.0f,
                           [](real32 v) { return v >= -30 && v <= 30; }};
const NumberQuestion scale{"Calculated SCALE= 2 Enter new scale if required.", 8, std::nullopt, {}};
// A third fills the eight characters as .3333333, without a leading zero, so typing that text back
// counts as no change.
const NumberQuestion third{"Type in gap for parallel outlines (>0)  ", 8, 1.0f / 3,
                           [](real32 v) { return v > 0; }};
// Four characters show only .333. An answer is compared with the value that the field shows and
// not with the stored one: .333 keeps the stored third, while .3333333 is returned as a new value
// although it is the same third.
const NumberQuestion thirdInAShortField{"Type in gap for parallel outlines (>0)  ", 4, 1.0f / 3,
                                        [](real32 v) { return v > 0; }};

struct NumberCase {
    const char* name;
    const NumberQuestion* question;
    std::vector<std::string> answers;
    // No value means that the current one stays. Typing the shown number back counts as this too,
    // in any form: 1e1 equals the 10 in the field.
    std::optional<real32> want;
    // The complete field text, padded with blanks to the question's width.
    std::string fieldShown;
};

class NumberQuestionTest : public PromptQuestionTest,
                           public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberQuestionTest, AsksUntilAnAnswerIsTaken) {
    const NumberCase& c = GetParam();
    const NumberQuestion& q = *c.question;
    answer(c.answers);
    const std::optional<real32> got = askNumber(session, q.prompt, q.width, q.current, q.accepts);
    expectAllAnswered();
    // Has to stop the test on a mismatch, because the wanted value is read below whenever an
    // answer was returned.
    ASSERT_EQ(got.has_value(), c.want.has_value());
    if (got) {
        EXPECT_FLOAT_EQ(*got, *c.want);
    }
    // The field is shown once per question, so the count equals the answers used. Its text must be
    // the same each time: a refused answer such as 0.05 is not offered back, and the current value
    // is shown again.
    ASSERT_EQ(engine.fieldsShown.size(), c.answers.size());
    for (const std::string& field : engine.fieldsShown) {
        EXPECT_EQ(field, c.fieldShown);
    }
    EXPECT_EQ(common.promptText, q.prompt);
}

// Text that is no number reads as 0, and the check then decides: "abc" is asked again for the
// radius, because 0 is below 0.1, but "x" is taken as 0 for the scale, which has no check.
// Trailing text is dropped, so "7mm" gives 7. The limits themselves are accepted, as 0.1 and -30
// show, and an empty answer after a refusal still keeps the current value.
INSTANTIATE_TEST_SUITE_P(
    Answers, NumberQuestionTest,
    ::testing::Values(
        NumberCase{"RadiusEmptyKeeps", &radius, {""}, std::nullopt, "10      "},
        NumberCase{"RadiusBlanksKeep", &radius, {"   "}, std::nullopt, "10      "},
        NumberCase{"RadiusAsShownKeeps", &radius, {"10"}, std::nullopt, "10      "},
        NumberCase{"RadiusAsShownInAnotherForm", &radius, {"1e1"}, std::nullopt, "10      "},
        NumberCase{"RadiusNew", &radius, {"2.5  "}, 2.5f, "10      "},
        NumberCase{"RadiusTooSmallAsksAgain", &radius, {"0.05", "0.1"}, 0.1f, "10      "},
        NumberCase{"RadiusNotANumberReadsAsZero", &radius, {"abc", "4"}, 4.0f, "10      "},
        NumberCase{"RadiusNumberThenText", &radius, {"7mm"}, 7.0f, "10      "},
        NumberCase{"RadiusEmptyAfterARefusal", &radius, {"-3", ""}, std::nullopt, "10      "},
        NumberCase{"GapZeroAndBelowAskAgain", &gap, {"0", "-1", ".001"}, 0.001f, "5       "},
        NumberCase{"SlantShownWithItsSign", &slant, {"-15"}, std::nullopt, "-15     "},
        NumberCase{"SlantAtBothEnds", &slant, {"-31", "31", "-30"}, -30.0f, "-15     "},
        NumberCase{"SlantUpper", &slant, {"30"}, 30.0f, "-15     "},
        NumberCase{"ScaleEmpty", &scale, {""}, std::nullopt, "        "},
        NumberCase{"ScaleAnyValue", &scale, {"-0.5"}, -0.5f, "        "},
        NumberCase{"ScaleText", &scale, {"x"}, 0.0f, "        "},
        NumberCase{"AsShownInTheFullField", &third, {".3333333"}, std::nullopt, ".3333333"},
        NumberCase{"AsShownInAShortField", &thirdInAShortField, {".333"}, std::nullopt, ".333"},
        NumberCase{
            "MoreThanTheShortFieldShows", &thirdInAShortField, {".3333333"}, 1.0f / 3, ".333"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PromptQuestionTest, ANumberBeyondTheRealRangeIsAFailure) {
    // A real32 ends near 3.4e38, so this cannot be stored. It raises a failure and is not asked
    // again as a refused value would be.
    answer({"1e99"});
    EXPECT_EQ(failureOf([this] { askNumber(session, radius.prompt, 8, 10.0f, radius.accepts); }),
              failure::overflow);
}

struct LetterCase {
    const char* name;
    std::vector<std::string> answers;
    std::optional<char> want;
};

class LetterQuestionTest : public PromptQuestionTest,
                           public ::testing::WithParamInterface<LetterCase> {};

// The order of "BSEN" decides, not the order typed: the letters are looked for in turn anywhere in
// the answer, in either case. "sb" gives B, and "ne" gives E because E comes before N. An answer
// with none of them, such as "12", is asked again.
TEST_P(LetterQuestionTest, TakesTheFirstLetterInTheOrderGiven) {
    const LetterCase& c = GetParam();
    answer(c.answers);
    const std::optional<char> got = askLetter(
        session, "Select leader line condition Both ends, Start, End, or None. Enter BSE or N", 8,
        "B", "BSEN");
    expectAllAnswered();
    EXPECT_EQ(got, c.want);
    // Checked before front is used, since an empty list has no first field.
    ASSERT_EQ(engine.fieldsShown.size(), c.answers.size());
    EXPECT_EQ(engine.fieldsShown.front(), "B       ");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LetterQuestionTest,
    ::testing::Values(LetterCase{"Empty", {""}, std::nullopt}, LetterCase{"UpperCase", {"S"}, 'S'},
                      LetterCase{"LowerCase", {"n"}, 'N'},
                      LetterCase{"AmongOtherLetters", {"xe"}, 'E'},
                      LetterCase{"BothBAndS", {"sb"}, 'B'}, LetterCase{"EAndN", {"ne"}, 'E'},
                      LetterCase{"NoneAsksAgain", {"x", "12", "e"}, 'E'},
                      LetterCase{"EmptyAfterARefusal", {"q", ""}, std::nullopt}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct SettingCase {
    const char* name;
    std::vector<std::string> answers;
    int16 want;
};

class SettingQuestionTest : public PromptQuestionTest,
                            public ::testing::WithParamInterface<SettingCase> {};

// The level for arcs of the fillet settings: a 2-character field, 1 to 15.
TEST_P(SettingQuestionTest, RoundsAndAsksAgainOutOfRange) {
    const SettingCase& c = GetParam();
    answer(c.answers);
    // The arguments after the prompt are the field width, the current value and the range. The
    // result is a plain number, so an empty answer returns the current 3 and not an empty
    // optional.
    EXPECT_EQ(askSetting(session, "Type in level for arcs (1-15) ", 2, 3, 1, 15), c.want);
    expectAllAnswered();
    EXPECT_EQ(engine.fieldsShown.front(), "3 ");
}

// Halves go to the even neighbour: 4.5 gives 4 and 5.5 gives 6. In OutOfRange 0 and 16 are each
// asked again, and 15, the upper end, is taken.
INSTANTIATE_TEST_SUITE_P(Answers, SettingQuestionTest,
                         ::testing::Values(SettingCase{"Empty", {""}, 3},
                                           SettingCase{"HalfToEven", {"4.5"}, 4},
                                           SettingCase{"HalfToEvenUp", {"5.5"}, 6},
                                           SettingCase{"OutOfRange", {"0", "16", "15"}, 15},
                                           SettingCase{"AsShown", {"3"}, 3}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace quelmar
