// Every settings question of every program with a number that no setting can
// hold: 99999 or 1e10 where a 16-bit whole number is asked, 1e39 (beyond a
// single-precision real) where a length is asked. The option questions that
// the programs share (F1 and the settings functions of OFSLINE, RNDSS and
// TRACR) play soundRefuse and drop the questions still to come, keeping the
// answers given before; MEASLN's dimension settings ask the same question
// again. Nothing ends through the error trap. Each case runs a session script:
// the answers before the question change their settings, the later questions
// (when they are asked) are answered empty.

#include "platform/host/script_session.h"
#include "tests/support/recording_trace.h"
#include "tests/support/temp_root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace quelmar {
namespace {

// The prompt is the whole text, trailing blanks included, since the trace line is matched up to
// its closing quote. Settings of differing types all come back as double, so one function pointer
// type serves every question.
struct Question {
    const char* prompt;
    const char* answer;                    // a value in range, other than the first value
    double (*setting)(const CommonBlock&); // the setting the question changes
    double afterAnswer;                    // the setting once `answer` is taken
};

double lineType(const CommonBlock& c) {
    return c.lineType;
}
// Read by both the line questions and the dimension questions, which change the same field.
double penType(const CommonBlock& c) {
    return c.penType;
}
double lineLevel(const CommonBlock& c) {
    return c.lineLevel;
}

// The order is the order in which the program asks, because the script gives the answers by
// position. This list must also stay above the ones built from it: objects at namespace scope in
// one file are initialised from top to bottom, and the dialogs copy these vectors at start-up.
const std::vector<Question> lineQuestions = {
    {"Type in line type (1-8)", "3", lineType, 3},
    {"Type in pen type (1-8) ", "2", penType, 2},
    {"Type in level for lines (1-15) ", "4", lineLevel, 4},
};

// Works on a copy, so lineQuestions stays at three entries; the gap becomes question 3, counted
// from 0.
std::vector<Question> outlineQuestions() {
    std::vector<Question> q = lineQuestions;
    q.push_back({"Type in gap for parallel outlines (>0)  ", "15",
                 [](const CommonBlock& c) -> double { return c.outlineGap; }, 15});
    return q;
}

// Kept apart from the list because the F9 dialogs ask it alone.
const Question radiusQuestion{"Type in fillet radius in mm  ", "12",
                              [](const CommonBlock& c) -> double { return c.filletRadius; }, 12};

std::vector<Question> filletQuestions() {
    // Only line type and pen type are taken over. The level for arcs stands where the level for
    // lines would be, so question 2 is the arc level and question 3 the radius.
    std::vector<Question> q(lineQuestions.begin(), lineQuestions.begin() + 2);
    q.push_back({"Type in level for arcs (1-15) ", "6",
                 [](const CommonBlock& c) -> double { return c.arcLevel; }, 6});
    q.push_back(radiusQuestion);
    return q;
}

// Question 1 takes a letter, not a number: its setting is compared as the character code of 'S',
// and no case below types a number there. It is still needed in the list, since a case for
// question 4 has to answer it on the way.
const std::vector<Question> dimensionQuestions = {
    {"Type in arrow number for dimensions (1-9) ", "3",
     [](const CommonBlock& c) -> double { return c.dimArrow; }, 3},
    {"Select leader line condition Both ends, Start, End, or None. Enter BSE or N", "S",
     [](const CommonBlock& c) -> double { return c.dimLeader.at(0); }, 'S'},
    {"Type in leader line extension in mm. ", "2",
     [](const CommonBlock& c) -> double { return c.dimLeaderExt; }, 2},
    {"Type in level for dimensions (1-15) ", "7",
     [](const CommonBlock& c) -> double { return c.dimLevel; }, 7},
    {"Type in height for dimension text ", "4",
     [](const CommonBlock& c) -> double { return c.dimTextHeight; }, 4},
    {"Type in pen type to use for Dimensions (1-8) ", "5", penType, 5},
    {"Type in width for dimension text ", "3",
     [](const CommonBlock& c) -> double { return c.dimTextWidth; }, 3},
    {"Type in pen for dimension text (1-8) ", "6",
     [](const CommonBlock& c) -> double { return c.dimTextPen; }, 6},
    {"Type in dimension text font number ", "2",
     [](const CommonBlock& c) -> double { return c.dimTextFont; }, 2},
    {"Type in slant for dimension text (+ or - 30) ", "10",
     [](const CommonBlock& c) -> double { return c.dimTextSlant; }, 10},
    {"Type in no. of decimal places for dimension accuracy (0-5)", "1",
     [](const CommonBlock& c) -> double { return c.dimDecimals; }, 1},
};

// How questions are reached: the program and function run, what opens the
// questions (nothing for a settings function), and whether the program goes
// on waiting for points afterwards (left with F10 then).
struct Dialog {
    const char* program;
    // The test also reads this: 1 makes the script end with F10, while another number means that
    // the run ends once the questions are over.
    int function;
    const char* opens; // "" or a key
    std::vector<Question> questions;
};

// The cases hold pointers to these dialogs, so they have to live as long as the test program does.
const Dialog rectngF1{"RECTNG", 1, "F1", lineQuestions};
const Dialog tracrF1{"TRACR", 1, "F1", lineQuestions};
const Dialog tracr8{"TRACR", 8, "", lineQuestions};
const Dialog ofslineF1{"OFSLINE", 1, "F1", outlineQuestions()};
const Dialog ofsline2{"OFSLINE", 2, "", outlineQuestions()};
const Dialog rndssF1{"RNDSS", 1, "F1", filletQuestions()};
const Dialog rndss2{"RNDSS", 2, "", filletQuestions()};
const Dialog rndcsF1{"RNDCS", 1, "F1", filletQuestions()};
const Dialog rndccF1{"RNDCC", 1, "F1", filletQuestions()};
// With F9 the radius is question 0, though under F1 it is question 3.
const Dialog rndssF9{"RNDSS", 1, "F9", {radiusQuestion}};
const Dialog rndcsF9{"RNDCS", 1, "F9", {radiusQuestion}};
const Dialog rndccF9{"RNDCC", 1, "F9", {radiusQuestion}};
const Dialog measln4{"MEASLN", 4, "", dimensionQuestions};
const Dialog measlnF1{"MEASLN", 1, "F1", dimensionQuestions};

// The first expects the prompt twice, no sound and the later questions still asked; the second
// expects the prompt once, soundRefuse after it and no later question.
enum class Follows { samePromptAgain, refuseAndDropTheRest };

struct NumberCase {
    // Not owned; points to one of the constants above.
    const Dialog* dialog;
    std::size_t question; // from 0
    const char* typed;
    Follows follows;
};

// Question 3 of ofslineF1 with 1e39 becomes OFSLINE_1_F1_question4_1e39, and question 0 of tracr8
// with 1e10 becomes TRACR_8_question1_1e10. Two cases with the same dialog, question and number
// would clash, as GoogleTest wants each name once.
std::string nameOf(const NumberCase& c) {
    std::string typed = c.typed;
    // GoogleTest takes only letters, digits and underscores in a name, so a number such as 1.5
    // would otherwise be turned down.
    std::replace(typed.begin(), typed.end(), '.', '_');
    return std::string(c.dialog->program) + "_" + std::to_string(c.dialog->function) + "_" +
           (*c.dialog->opens != 0 ? std::string(c.dialog->opens) + "_" : std::string()) +
           "question" + std::to_string(c.question + 1) + "_" + typed;
}

// GoogleTest finds this by the argument's namespace and prints the name in a failure in place of
// the raw bytes of the case.
void PrintTo(const NumberCase& c, std::ostream* out) {
    *out << nameOf(c);
}

// The closing quote is part of the match, so a prompt that merely begins another, longer prompt
// does not count.
bool asks(const std::string& traceLine, const char* prompt) {
    return traceLine.starts_with("selInputLine \"" + std::string(prompt) + "\"");
}

class SettingsNumberTest : public ::testing::TestWithParam<NumberCase> {
protected:
    // GoogleTest builds a new fixture for each case, so no case sees files left by another.
    testing_support::TempRoot temp;
};

TEST_P(SettingsNumberTest, IsRefusedOrAskedAgainWithoutAFault) {
    const NumberCase& c = GetParam();
    const Dialog& d = *c.dialog;
    const std::vector<Question>& qs = d.questions;
    const bool again = c.follows == Follows::samePromptAgain;

    // For question 2 of ofslineF1 with 1e10 the script is: run OFSLINE 1, key F1, type "3", type
    // "2", type "1e10", key F10.
    std::string script = "run " + std::string(d.program) + " " + std::to_string(d.function) + "\n";
    if (*d.opens != 0) {
        script += "key " + std::string(d.opens) + "\n";
    }
    for (std::size_t i = 0; i < c.question; ++i) {
        script += "type \"" + std::string(qs[i].answer) + "\"\n";
    }
    script += "type \"" + std::string(c.typed) + "\"\n";
    if (again) {
        // Starts at the question itself, not the one after it: the first Enter answers the
        // repeated prompt and the others the questions that follow. A number at the last of the
        // eleven dimension questions therefore needs one Enter, at the first eleven.
        for (std::size_t i = c.question; i < qs.size(); ++i) {
            script += "enter\n";
        }
    }
    if (d.function == 1) {
        script += "key F10\n";
    }

    RecordingTrace trace;
    ScriptOptions options;
    options.dataRoot = temp.root;
    options.alsoTraceTo = &trace;
    ScriptSession session(parseScript(script), options);
    // A copy, because the run changes the session's own block; `after` below can be a reference to
    // it.
    const CommonBlock before = session.common();
    const ScriptOutcome outcome = session.run();
    ASSERT_EQ(outcome.status, 0) << outcome.message << "\n" << script;
    const CommonBlock& after = session.common();

    // A run could end with status 0 and still have passed through the error trap, so the trace and
    // the exit code are looked at as well.
    for (const std::string& line : trace.lines) {
        EXPECT_FALSE(line.starts_with("faultlog")) << line;
    }
    EXPECT_EQ(after.exitCode, 0);
    std::vector<std::size_t> asked(qs.size(), 0);
    // Places in the trace of the first refusal and of the typed number; -1 means not seen.
    std::ptrdiff_t refusedAt = -1, typedAt = -1;
    for (std::size_t at = 0; at < trace.lines.size(); ++at) {
        const std::string& line = trace.lines[at];
        for (std::size_t i = 0; i < qs.size(); ++i) {
            asked[i] += asks(line, qs[i].prompt) ? 1u : 0u;
        }
        // The line must hold both the prompt and the number in quotes. When the question is asked
        // again, the second line has an empty answer and is not taken for the first.
        if (typedAt < 0 && asks(line, qs[c.question].prompt) &&
            line.find("\"" + std::string(c.typed) + "\"") != std::string::npos) {
            typedAt = static_cast<std::ptrdiff_t>(at);
        }
        if (refusedAt < 0 && line == "sound soundRefuse") {
            refusedAt = static_cast<std::ptrdiff_t>(at);
        }
    }
    // Without this, a script that never reached the question could pass some of the checks below.
    ASSERT_GE(typedAt, 0) << "the number was never typed at the question";
    for (std::size_t i = 0; i < qs.size(); ++i) {
        SCOPED_TRACE(qs[i].prompt);
        if (i < c.question) {
            EXPECT_EQ(asked[i], 1u);
            EXPECT_EQ(qs[i].setting(after), qs[i].afterAnswer) << "an earlier answer was lost";
        } else if (i == c.question) {
            EXPECT_EQ(asked[i], again ? 2u : 1u);
            // Neither the number nor, when asked again, the empty answer may change the setting.
            EXPECT_EQ(qs[i].setting(after), qs[i].setting(before));
        } else {
            // Only the asking is checked here, not what the later settings hold.
            EXPECT_EQ(asked[i], again ? 1u : 0u);
        }
    }
    if (again) {
        EXPECT_EQ(refusedAt, -1) << "a question asked again plays no sound";
    } else {
        // Since refusedAt is the first refusal in the whole run, a sound played earlier, at one of
        // the valid answers, fails here too.
        EXPECT_GT(refusedAt, typedAt) << "no soundRefuse after the number";
    }
}

constexpr Follows again = Follows::samePromptAgain;
constexpr Follows refused = Follows::refuseAndDropTheRest;

// The number has to suit the question. 99999 is beyond 32767, the largest 16-bit value, but fits a
// single-precision real, which reaches about 3.4e38; gap, radius, leader extension, text height,
// width and slant therefore get 1e39.
INSTANTIATE_TEST_SUITE_P(
    Programs, SettingsNumberTest,
    ::testing::Values(
        NumberCase{&rectngF1, 0, "99999", refused}, NumberCase{&rectngF1, 1, "1e10", refused},
        NumberCase{&rectngF1, 2, "99999", refused},

        NumberCase{&tracrF1, 0, "99999", refused}, NumberCase{&tracrF1, 1, "99999", refused},
        NumberCase{&tracrF1, 2, "1e10", refused},

        NumberCase{&tracr8, 0, "1e10", refused}, NumberCase{&tracr8, 1, "99999", refused},
        NumberCase{&tracr8, 2, "99999", refused},

        NumberCase{&ofslineF1, 0, "99999", refused}, NumberCase{&ofslineF1, 1, "99999", refused},
        NumberCase{&ofslineF1, 2, "1e10", refused}, NumberCase{&ofslineF1, 3, "1e39", refused},

        NumberCase{&ofsline2, 0, "99999", refused}, NumberCase{&ofsline2, 1, "1e10", refused},
        NumberCase{&ofsline2, 2, "99999", refused}, NumberCase{&ofsline2, 3, "1e39", refused},

        NumberCase{&rndssF1, 0, "99999", refused}, NumberCase{&rndssF1, 1, "99999", refused},
        NumberCase{&rndssF1, 2, "1e10", refused}, NumberCase{&rndssF1, 3, "1e39", refused},

        NumberCase{&rndss2, 0, "1e10", refused}, NumberCase{&rndss2, 1, "99999", refused},
        NumberCase{&rndss2, 2, "99999", refused}, NumberCase{&rndss2, 3, "1e39", refused},

        NumberCase{&rndcsF1, 0, "99999", refused}, NumberCase{&rndcsF1, 1, "1e10", refused},
        NumberCase{&rndcsF1, 2, "99999", refused}, NumberCase{&rndcsF1, 3, "1e39", refused},

        NumberCase{&rndccF1, 0, "99999", refused}, NumberCase{&rndccF1, 1, "99999", refused},
        NumberCase{&rndccF1, 2, "1e10", refused}, NumberCase{&rndccF1, 3, "1e39", refused},

        NumberCase{&rndssF9, 0, "1e39", refused}, NumberCase{&rndcsF9, 0, "1e39", refused},
        NumberCase{&rndccF9, 0, "1e39", refused},

        NumberCase{&measln4, 0, "99999", again}, NumberCase{&measln4, 2, "1e39", again},
        NumberCase{&measln4, 3, "1e10", again}, NumberCase{&measln4, 4, "1e39", again},
        NumberCase{&measln4, 5, "99999", again}, NumberCase{&measln4, 6, "1e39", again},
        NumberCase{&measln4, 7, "99999", again}, NumberCase{&measln4, 8, "99999", again},
        NumberCase{&measln4, 9, "1e39", again}, NumberCase{&measln4, 10, "1e10", again},

        NumberCase{&measlnF1, 0, "1e10", again}, NumberCase{&measlnF1, 2, "1e39", again},
        NumberCase{&measlnF1, 3, "99999", again}, NumberCase{&measlnF1, 4, "1e39", again},
        NumberCase{&measlnF1, 5, "1e10", again}, NumberCase{&measlnF1, 6, "1e39", again},
        NumberCase{&measlnF1, 7, "99999", again}, NumberCase{&measlnF1, 8, "1e10", again},
        NumberCase{&measlnF1, 9, "1e39", again}, NumberCase{&measlnF1, 10, "99999", again}),
    [](const ::testing::TestParamInfo<NumberCase>& i) { return nameOf(i.param); });

} // namespace
} // namespace quelmar
