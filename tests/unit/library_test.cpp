/*
 * Checks the shared routines for prompts, keys, pauses, messages, snapping, point transformation
 * and table clearing. Routines that need a session run against a fixture in which the engine,
 * clock, keyboard and trace are substitutes: a test queues answers or keys, makes one call, then
 * reads what was recorded. The geometry and table routines are called directly with values. Most
 * tests are tables of named cases, and the name labels both the test and its failure message. The
 * substitutes throw when a wait would not end, so a faulty loop fails instead of hanging.
 */
#include "library/library.h"
#include "runtime/program_start.h"
#include "tests/support/recording_engine.h"
#include "tests/support/recording_trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <numbers>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace quelmar {
namespace {

// Keys typed while the program waits arrive one per wait; a wait with none left
// would block for ever, so it fails the test instead.
class TypingKeyboard : public Keyboard {
public:
    // Moves one key from typed into the keyboard's own buffer, where the waiting program reads it.
    // The exception is needed besides the failure, because recording a failure does not leave the
    // caller's loop.
    void waitForKey() override {
        if (typed.empty()) {
            ADD_FAILURE() << "waited for a key that never comes";
            throw std::runtime_error("no key typed");
        }
        push(typed.front());
        typed.pop_front();
    }
    // Keys still to come, as opposed to those pushed directly, which are waiting already.
    std::deque<std::string> typed;
};

// A virtual clock that may let less time pass than asked for, as a real wait
// that wakes early does. A wait loop that never ends fails the test.
class SteppingClock : public VirtualClock {
public:
    // Starts on 1 March 2024 at midnight, so the day of the month is 1 until a pause crosses
    // midnight.
    SteppingClock() : VirtualClock({2024, 3, 1}, 0.0) {}
    void wait(double asked) override {
        // No case here needs more than a few waits, so 100 means that the loop makes no progress.
        if (++waits > 100) {
            ADD_FAILURE() << "still waiting after 100 waits";
            throw std::runtime_error("endless wait");
        }
        VirtualClock::wait(std::min(asked, longestStep));
    }
    // Without a limit each wait passes in full; a case sets a smaller step to make the clock wake
    // early.
    double longestStep = std::numeric_limits<double>::infinity();
    int waits = 0;
};

class LibraryTest : public ::testing::Test {
protected:
    // Gives each engine function a selector number of its own, from 1 up. A routine that called
    // through the wrong selector would then be recorded as another function.
    LibraryTest() {
        for (int i = 0; i < engineFunctionCount; ++i) {
            selectorField(common, static_cast<EngineFunction>(i)) = static_cast<int16>(i + 1);
        }
    }

    CommonBlock common;
    RecordingEngine engine;
    SteppingClock clock;
    TypingKeyboard keyboard;
    SilentTunePlayer tunes;
    RecordingTrace trace;
    // Platform and Session are built from the members above them. Members are initialised in the
    // order of declaration, so these two have to stay last.
    Platform platform{clock, keyboard, tunes, trace, {}, {}};
    Session session{common, engine, platform};
};

using Args = std::array<std::string, 4>;

// Failure messages name the case instead of dumping its bytes.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
// The constraint limits this to types with a name field. Other types keep the printing of the test
// library.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// Names each case of a table after its `name` field.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& tested) const {
        return tested.param.name;
    }
};

// Prompt line ------------------------------------------------------------

struct PromptCase {
    const char* name;
    std::string shown;
    std::string field;
};

class ShowPromptTest : public LibraryTest, public ::testing::WithParamInterface<PromptCase> {};

// Repeats 0 to 9, so that a text cut or shifted by a column differs from the expected one. A run
// of one letter would hide a shift.
std::string digits(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += static_cast<char>('0' + i % 10);
    }
    return out;
}

// The prompt is sent as one text of exactly 80 characters, so it overwrites whatever a longer
// prompt left on the line.
TEST_P(ShowPromptTest, ShowsAnEightyCharacterField) {
    ShowPrompt(session, GetParam().shown);
    ASSERT_EQ(engine.calls.size(), 1u);
    EXPECT_EQ(engine.calls[0].function, EngineFunction::showText);
    EXPECT_EQ(engine.calls[0].args, (Args{quotedText(GetParam().field), "7", "1", "0"}));
}

// "Digitize corner " has 16 characters and gets 64 blanks. An empty prompt is not skipped: it
// still sends 80 blanks.
INSTANTIATE_TEST_SUITE_P(Texts, ShowPromptTest,
                         ::testing::Values(PromptCase{"longTextIsCut", digits(100), digits(80)},
                                           PromptCase{"emptyTextBlanks", "", std::string(80, ' ')},
                                           PromptCase{"shortTextIsPadded", "Digitize corner ",
                                                      "Digitize corner " + std::string(64, ' ')},
                                           PromptCase{"exactWidthIsKept", digits(80), digits(80)}),
                         CaseName{});

// Sends the same 80 blanks as an empty prompt, but with zeros in place of the 7 and 1.
TEST_F(LibraryTest, ClearPromptBlanksTheLineWithColourZero) {
    ClearPrompt(session);
    ASSERT_EQ(engine.calls.size(), 1u);
    EXPECT_EQ(engine.calls[0].function, EngineFunction::showText);
    EXPECT_EQ(engine.calls[0].args, (Args{quotedText(std::string(80, ' ')), "0", "0", "0"}));
}

TEST_F(LibraryTest, AskYesNoReturnsTheEnginesAnswer) {
    engine.yesNoAnswers = {-1};
    // Starts with a value the engine does not give, so that -1 proves the variable was written.
    int16 answer = 5;
    AskYesNo(session, "Confirm delete", answer);
    EXPECT_EQ(answer, -1);
    ASSERT_EQ(engine.calls.size(), 1u);
    EXPECT_EQ(engine.calls[0].function, EngineFunction::askYesNo);
    EXPECT_EQ(engine.calls[0].args, (Args{"\"Confirm delete\"", "-1", "0", "0"}));
}

TEST_F(LibraryTest, ReadInputEventFillsTheCallersVariables) {
    // Four different values, one of them negative, so that exchanged variables or a lost sign
    // would show.
    engine.inputs = {{120, -40, 2, 3}};
    int16 x = 0, y = 0, button = 0, event = 0;
    ReadInputEvent(session, x, y, button, event);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, -40);
    EXPECT_EQ(button, 2);
    EXPECT_EQ(event, 3);
    ASSERT_EQ(engine.calls.size(), 1u);
    EXPECT_EQ(engine.calls[0].function, EngineFunction::readInput);
}

// Text trimming ----------------------------------------------------------

struct TrimCase {
    const char* name;
    std::string before;
    std::string after;
};

class TrimRightTest : public ::testing::TestWithParam<TrimCase> {};

// The text is changed in place. Text made of blanks alone becomes empty, and empty text stays
// empty, so the scan has to stop at the start.
TEST_P(TrimRightTest, RemovesTrailingBlanksOnly) {
    std::string t = GetParam().before;
    TrimRight(t);
    EXPECT_EQ(t, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Texts, TrimRightTest,
                         ::testing::Values(TrimCase{"lettersThenBlanks", "ab  ", "ab"},
                                           TrimCase{"threeBlanks", "   ", ""},
                                           TrimCase{"leadingBlankStays", " a", " a"},
                                           TrimCase{"singleBlank", " ", ""},
                                           TrimCase{"empty", "", ""},
                                           TrimCase{"innerBlanksStay", "a b  ", "a b"}),
                         CaseName{});

// Keyboard ---------------------------------------------------------------

struct KeyCase {
    const char* name;
    std::string typed;
    std::string key;
};

class WaitKeyTest : public LibraryTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(WaitKeyTest, WaitsForAKeyAndTracesIt) {
    keyboard.typed = {GetParam().typed};
    // An old value in the variable shows that the key replaces it and is not added to it.
    text key = "old";
    WaitKey(session, key);
    EXPECT_EQ(key, GetParam().key);
    EXPECT_EQ(trace.lines, std::vector<std::string>{"waitkey " + quotedText(GetParam().key)});
}

// An extended key arrives as a zero byte followed by its scan code, and the code alone is
// returned: 59 is the character ";". The length in the string constructor is needed because a
// literal that starts with a zero byte would otherwise give an empty string.
INSTANTIATE_TEST_SUITE_P(Keys, WaitKeyTest,
                         ::testing::Values(KeyCase{"extendedKeyGivesScanCode",
                                                   std::string("\0", 1) + char(59), ";"},
                                           KeyCase{"plainKey", "y", "y"}),
                         CaseName{});

// Nothing is queued in typed, so a wait would fail the test. One key is taken and the second stays
// for the next reader.
TEST_F(LibraryTest, WaitKeyTakesAWaitingKeyWithoutWaiting) {
    keyboard.push("a");
    keyboard.push("b");
    text key;
    WaitKey(session, key);
    EXPECT_EQ(key, "a");
    EXPECT_EQ(keyboard.waiting(), 1u);
}

// The flush is limited to 15 reads. Of 20 keys, k1 to k15 go and k16 is the next to be read.
TEST_F(LibraryTest, FlushKeyboardReadsFifteenKeys) {
    for (int i = 1; i <= 20; ++i) {
        keyboard.push("k" + std::to_string(i));
    }
    FlushKeyboard(session);
    ASSERT_EQ(keyboard.waiting(), 5u);
    EXPECT_EQ(keyboard.read(), "k16");
}

// Here too typed is empty, so any wait for a key would fail the test.
TEST_F(LibraryTest, FlushKeyboardOnAnEmptyBufferDoesNotWait) {
    FlushKeyboard(session);
    EXPECT_EQ(keyboard.waiting(), 0u);
}

// Pause ------------------------------------------------------------------

struct PauseCase {
    const char* name;
    double start;
    real32 seconds;
    double longestStep;
    double end;
    int day;
};

class PauseTest : public LibraryTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseTest, ReturnsWhenTheTimeHasPassed) {
    const PauseCase& c = GetParam();
    // Moves the clock to the start time before the step is limited, or a limited step would stop
    // short of it. The count is then reset so that the waits of Pause alone are measured.
    clock.wait(c.start);
    clock.waits = 0;
    clock.longestStep = c.longestStep;
    Pause(session, c.seconds);
    // Compared exactly, which works because the fractions used are halves, quarters and eighths.
    EXPECT_EQ(clock.timeOfDay(), c.end);
    EXPECT_EQ(clock.today().day, c.day);
    EXPECT_EQ(trace.lines, std::vector<std::string>{"pause " + exactRealText(c.seconds)});
}

constexpr double anyStep = std::numeric_limits<double>::infinity();

// From 86399.75, half a second ends at 86400.25, which is 0.25 on day 2. A pause that compared
// times of day alone would find the clock running backwards there. With steps of 0.125 it takes
// four waits, and the pause has to carry on after each early waking and across midnight.
INSTANTIATE_TEST_SUITE_P(
    Waits, PauseTest,
    ::testing::Values(PauseCase{"acrossMidnight", 86399.75, 0.5f, anyStep, 0.25, 2},
                      PauseCase{"withinTheDay", 100.0, 0.5f, anyStep, 100.5, 1},
                      PauseCase{"earlyWakingWaitsAgain", 86399.75, 0.5f, 0.125, 0.25, 2},
                      PauseCase{"zeroSeconds", 100.0, 0.0f, anyStep, 100.0, 1}),
    CaseName{});

// Error texts ------------------------------------------------------------

constexpr const char* internalError =
    "There was an internal error on the last function. It has been logged";
// These texts are compared character for character, so their spelling and spacing are part of the
// expected result.
constexpr const char* deviceFault = "QUELMAR encountered a fault on a DEVICE! like PRINTER,OR DISC";

struct ErrorCase {
    const char* name;
    int16 code;
    std::string message;
};

class ShowErrorTextTest : public LibraryTest, public ::testing::WithParamInterface<ErrorCase> {};

// The message both replaces what the caller's variable held and goes to the engine once.
TEST_P(ShowErrorTextTest, ReturnsAndShowsTheMessage) {
    text message = "left over";
    ShowErrorText(session, GetParam().code, message);
    EXPECT_EQ(message, GetParam().message);
    ASSERT_EQ(engine.calls.size(), 1u);
    EXPECT_EQ(engine.calls[0].function, EngineFunction::showMessage);
    EXPECT_EQ(engine.calls[0].args[0], quotedText(GetParam().message));
}

// Codes 24, 25, 999 and 1003 have texts of their own. Those without one, such as 0, 7 and 998,
// give the internal error; 998 lies just below 999 to show that the code is matched exactly and
// not by range.
INSTANTIATE_TEST_SUITE_P(
    Codes, ShowErrorTextTest,
    ::testing::Values(
        ErrorCase{"deviceTimeOut", 24, deviceFault}, ErrorCase{"deviceFault", 25, deviceFault},
        ErrorCase{"zero", 0, internalError}, ErrorCase{"seven", 7, internalError},
        ErrorCase{"justBelowFull", 998, internalError},
        ErrorCase{"tableFull", 999,
                  "QUELMAR's Database is Full. Try saving drawing or make more use of symbols."},
        ErrorCase{"driveNotAccessible", 1003,
                  "Selected Drive not accesable. Either not fitted, or Full"}),
    CaseName{});

// Writes to the stream and makes no engine call. The queued key is needed because the routine
// waits for one before it returns.
TEST_F(LibraryTest, ReportLowMemoryWritesTwoLinesAndWaitsForAKey) {
    keyboard.typed = {"x"};
    std::ostringstream screen;
    ReportLowMemory(session, screen);
    std::istringstream lines(screen.str());
    std::string first, second, rest;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(first, "Not enough DOS memory available for Quelmar.");
    // The byte count depends on the machine, so any number is accepted; the blank before it is
    // part of the line.
    EXPECT_TRUE(std::regex_match(
        second, std::regex(R"( \d+ Only Bytes Free\. Press any key to return to DOS)")))
        << second;
    // A failed read shows that nothing follows the second line.
    EXPECT_FALSE(std::getline(lines, rest));
    EXPECT_TRUE(engine.calls.empty());
    EXPECT_EQ(trace.lines, std::vector<std::string>{"waitkey \"x\""});
}

// Manual hand-over -------------------------------------------------------

struct ManualCase {
    const char* name;
    std::string topic;
    std::string page;
};

class RunManualTest : public LibraryTest, public ::testing::WithParamInterface<ManualCase> {
protected:
    // The path of the manual is joined from the drive, a colon and the two directories. The page
    // starts with a name that no topic chooses, so a page left unchanged can be recognised.
    RunManualTest() {
        common.homeDrive = "C";
        common.homeDirA = "\\QUELMAR";
        common.homeDirB = "";
        common.manualPage = "EARLIER.QLM";
    }
};

TEST_P(RunManualTest, ChoosesThePageAndStartsTheManual) {
    // Control leaves RunManual by the exception that starts the next program. Page and topic must
    // be in the common block before it is thrown, since nothing after it runs.
    try {
        RunManual(session, GetParam().topic);
        FAIL() << "RunManual returned";
    } catch (const ProgramStart& start) {
        EXPECT_EQ(start.path, "C:\\QUELMAR\\MANUAL.EXE");
    }
    EXPECT_EQ(common.manualPage, GetParam().page);
    EXPECT_EQ(common.manualTopic, GetParam().topic);
}

// The first character chooses the page by its code: below G, including digits and no topic, gives
// 1, G to L gives 2, M to Q gives 3, and S upwards gives 4. R chooses none. Lower-case letters
// have codes above S, so "box" gives page 4. The byte E9 must be compared as unsigned, since as a
// negative number it would fall below G.
INSTANTIATE_TEST_SUITE_P(
    Topics, RunManualTest,
    ::testing::Values(
        ManualCase{"empty", "", "MANUAL1.QLM"}, ManualCase{"digit", "3D", "MANUAL1.QLM"},
        ManualCase{"f", "FILLET", "MANUAL1.QLM"}, ManualCase{"g", "GRID", "MANUAL2.QLM"},
        ManualCase{"l", "LINE", "MANUAL2.QLM"}, ManualCase{"m", "MEASURE", "MANUAL3.QLM"},
        ManualCase{"q", "QUIT", "MANUAL3.QLM"},
        ManualCase{"rKeepsTheEarlierPage", "RADIUS", "EARLIER.QLM"},
        ManualCase{"s", "SNAP", "MANUAL4.QLM"}, ManualCase{"lowerCase", "box", "MANUAL4.QLM"},
        ManualCase{"highByte", "\xE9tude", "MANUAL4.QLM"}),
    CaseName{});

// Start-up warning -------------------------------------------------------

TEST_F(LibraryTest, WarnMemoryCorruptedPrintsTheWarningLines) {
    // The contact comes from the settings and is joined to the last line, so the text expected
    // there follows this value.
    platform.settings.supportContact = "Drafting Support 0123 456789";
    WarnMemoryCorrupted(session);
    const std::vector<RecordedCall> expected = {
        {EngineFunction::clearTextWindow, {"14", "1", "10", "80"}},
        {EngineFunction::printAt,
         {"\"            Warning Quelmar Memory Corrupted\"", "15", "2", "2"}},
        {EngineFunction::printAt,
         {"\"Quelmar has detected that its memory has been corrupted. It is advisable to \"", "16",
          "2", "2"}},
        {EngineFunction::printAt,
         {"\"save any drawing then stop Quelmar. Restart Quelmar and try again.\"", "17", "2",
          "2"}},
        {EngineFunction::printAt,
         {"\"If corruption repeats then contact:- Drafting Support 0123 456789\"", "18", "2", "2"}},
    };
    // Stops on a different number of calls, because the loop reads both lists by the same index.
    ASSERT_EQ(engine.calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(engine.calls[i].function, expected[i].function) << "call " << i;
        EXPECT_EQ(engine.calls[i].args, expected[i].args) << "call " << i;
    }
}

// Snapping ---------------------------------------------------------------

struct SnapRow {
    // Both points of a table row; x1 to y2 go into columns 2 to 5.
    int row;
    real32 x1, y1, x2, y2;
};

struct SnapCase {
    const char* name;
    std::vector<SnapRow> rows;
    // One more than the last row in use: 11 means that row 10 is searched.
    int16 count;
    real32 cursorX, cursorY, radius;
    real32 wantX, wantY, wantRadius;
};

class SnapToNodeTest : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SnapToNodeTest, TakesTheLastPointInsideTheShrinkingSquare) {
    const SnapCase& c = GetParam();
    EntityTable table(40);
    for (const SnapRow& r : c.rows) {
        table.setReal(r.row, 2, r.x1);
        table.setReal(r.row, 3, r.y1);
        table.setReal(r.row, 4, r.x2);
        table.setReal(r.row, 5, r.y2);
    }
    // The node starts with values that no case expects. It has to be set in each case, even where
    // no point is taken and it equals the cursor.
    real32 radius = c.radius, x = c.cursorX, y = c.cursorY, nodeX = -999, nodeY = -999;
    SnapToNode(table, c.count, radius, x, y, nodeX, nodeY);
    EXPECT_FLOAT_EQ(x, c.wantX);
    EXPECT_FLOAT_EQ(y, c.wantY);
    EXPECT_FLOAT_EQ(nodeX, c.wantX);
    EXPECT_FLOAT_EQ(nodeY, c.wantY);
    EXPECT_FLOAT_EQ(radius, c.wantRadius);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, SnapToNodeTest,
    ::testing::Values(
        // Row 10 lies beyond a count of 10, so it is not part of the drawing.
        SnapCase{"noEntities", {{10, 6, 5, 6, 5}}, 10, 5, 5, 5, 5, 5, 5},
        SnapCase{"nearerSquareThenFartherCorner",
                 {{10, 3, 0, 100, 100}, {11, 2.5f, 2.5f, 100, 100}},
                 12,
                 0,
                 0,
                 5,
                 2.5f,
                 2.5f,
                 std::sqrt(12.5f)},
        SnapCase{"exactlyRadiusAwayIsNotTaken", {{10, 2, 0, 50, 50}}, 11, 0, 0, 2, 0, 0, 2},
        SnapCase{"secondPointOfARow", {{10, 50, 50, 1, -1}}, 11, 0, 0, 5, 1, -1, std::sqrt(2.0f)},
        SnapCase{"nodeOnTheCursor",
                 {{10, 4, 4, 50, 50}, {11, 4.5f, 4.5f, 50, 50}},
                 12,
                 4,
                 4,
                 1,
                 4,
                 4,
                 0}),
    CaseName{});

// Point transformation ---------------------------------------------------

struct TransformCase {
    const char* name;
    real32 x0, y0, x1, y1, angle, sx, sy, mode;
    real32 x, y;
    real32 wantX, wantY;
};

class TransformPointTest : public ::testing::TestWithParam<TransformCase> {};

TEST_P(TransformPointTest, MapsThePoint) {
    const TransformCase& c = GetParam();
    real32 x = c.x, y = c.y;
    TransformPoint(c.x0, c.y0, c.x1, c.y1, c.angle, c.sx, c.sy, c.mode, x, y);
    EXPECT_NEAR(x, c.wantX, 1e-5);
    EXPECT_NEAR(y, c.wantY, 1e-5);
}

// Angles are in radians.
constexpr real32 quarterTurn = std::numbers::pi_v<float> / 2;

// The shift gives 5 - 1 + 10 = 14, and with a scale of 2 the same point gives (5 - 1) * 2 + 10 =
// 18. The order shows in the fourth case: the offset (1, 1) is scaled to (2, 3), turned to (-3, 2)
// and moved to (7, 2). Turning first would give (8, 3). A mode of -1 scales as well, so the test
// is for non-zero.
INSTANTIATE_TEST_SUITE_P(
    Points, TransformPointTest,
    ::testing::Values(
        TransformCase{"shiftIgnoresAngleAndScale", 1, 2, 10, 20, 1.0f, 3, 4, 0, 5, 5, 14, 23},
        TransformCase{"angleZeroScales", 1, 2, 10, 20, 0, 2, 3, 1, 5, 5, 18, 29},
        TransformCase{"quarterTurn", 0, 0, 0, 0, quarterTurn, 1, 1, 1, 1, 0, 0, 1},
        TransformCase{"scaleBeforeTurn", 1, 1, 10, 0, quarterTurn, 2, 3, 1, 2, 2, 7, 2},
        TransformCase{"anyNonZeroModeScales", 0, 0, 0, 0, 0, 2, 2, -1, 3, 4, 6, 8}),
    CaseName{});

// Table clearing ---------------------------------------------------------

struct ClearCase {
    const char* name;
    int16 first, last;
    std::set<int> cleared;
};

class ClearTableRowsTest : public ::testing::TestWithParam<ClearCase> {};

// Each cell first gets a non-zero number of its own, such as 125 for row 12, column 5. A row
// cleared by mistake or filled from another row would then differ.
TEST_P(ClearTableRowsTest, ClearsExactlyTheRange) {
    EntityTable table(40);
    for (int row = 1; row <= 40; ++row) {
        for (int column = 1; column <= 5; ++column) {
            table.setReal(row, column, static_cast<real32>(row * 10 + column));
        }
    }
    ClearTableRows(table, GetParam().first, GetParam().last);
    for (int row = 1; row <= 40; ++row) {
        const bool cleared = GetParam().cleared.count(row) == 1;
        EXPECT_EQ(table.isCleared(row), cleared) << "row " << row;
        if (!cleared) {
            EXPECT_EQ(table.real(row, 5), static_cast<real32>(row * 10 + 5)) << "row " << row;
        }
    }
}

// Both ends of the range are included. A reversed range clears nothing, and a first row below 1
// makes the call do nothing at all: rows 1 to 5 are kept, not cleared from row 1 on.
INSTANTIATE_TEST_SUITE_P(Ranges, ClearTableRowsTest,
                         ::testing::Values(ClearCase{"tenToTwelve", 10, 12, {10, 11, 12}},
                                           ClearCase{"reversed", 12, 10, {}},
                                           ClearCase{"firstBelowOne", 0, 5, {}},
                                           ClearCase{"singleFirstRow", 1, 1, {1}}),
                         CaseName{});

} // namespace
} // namespace quelmar
