// The dimension command's pieces that no session script reaches: a dimension
// without text and its F1/F9 question, the flag that tells the host MEASLN
// runs, and the arrow symbols that the host holds for it.

#include "commands/dimension/measln.h"
#include "commands/dimension/measln_state.h"
#include "platform/host/arrow_symbols.h"
#include "runtime/failure.h"
#include "state/entity_rows.h"
#include "tests/support/frame_session.h"
#include "tests/support/headless_session.h"
#include "tests/support/temp_root.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace quelmar {
namespace {

// A dimension without text ---------------------------------------------------

struct TextlessCase {
    const char* name;
    std::vector<RecordedInput> inputs;
    bool kept;   // the dimension line stays
    bool leaves; // the command leaves afterwards
};

class TextlessDimension : public testing::TestWithParam<TextlessCase> {};

// The horizontal dimension from (100, 100) to (200, 100) at y = 120 with an
// empty text: the two leaders and the line, which counts one row only.
TEST_P(TextlessDimension, KeepsOnlyTheLineAndAsksAboutIt) {
    const TextlessCase& t = GetParam();
    FrameSession fs;
    Measln m(fs.session);
    m.start = {100, 100};
    m.end = {200, 100};
    // The answers are queued before addDimension runs, because the empty text passed as its last
    // argument makes it ask its question and read input before it returns.
    fs.engine.inputs.assign(t.inputs.begin(), t.inputs.end());
    addDimension(m, placeDimensionLine(m.start, m.end, m.end, {150, 120}, fs.common.piValue), "");

    // An empty queue shows that input was read up to the deciding one: in OtherInputWaits the
    // click, A and F4 must each be taken and passed over before F9 counts.
    EXPECT_TRUE(fs.engine.inputs.empty());
    const EntityTable& table = fs.common.entities;
    // Each leader begins 2 beyond its measured point in y, 100 + 2 = 102. Row 10 holds the leader
    // of the end point and row 11 that of the start point, so the order in which rows are filled
    // is checked as well.
    EXPECT_EQ(readLine(table, 10).from, (Point{200, 102}));
    EXPECT_EQ(readLine(table, 11).from, (Point{100, 102}));
    bool asked = false;
    for (const RecordedCall& call : fs.engine.calls) {
        asked =
            asked || (call.function == EngineFunction::showText &&
                      call.args[0].starts_with("\"F1=Accept or F9=Delete opposite dim line.. "));
    }
    EXPECT_TRUE(asked);
    if (t.kept) {
        EXPECT_EQ(table.word(12, 1), (Cell{137, 16, 1, 1}));
        EXPECT_EQ(readLine(table, 12).to, (Point{200, 120}));
        // entityCount is the row after the last one in use: rows 10 to 12 are filled, so it stands
        // at 13.
        EXPECT_EQ(fs.common.entityCount, 13);
    } else {
        EXPECT_TRUE(table.isCleared(12));
        EXPECT_EQ(fs.common.entityCount, 12);
        // Deleting must bring both counters into step: entityCount ends at 12 instead of 13, and
        // the free rows are 6945 less that count.
        EXPECT_EQ(fs.common.freeEntities, 6945 - 12);
    }
    EXPECT_EQ(m.frame.leaveFlag, t.leaves ? leaveValue : 0);
    EXPECT_EQ(fs.common.drawMode, 2);
}

INSTANTIATE_TEST_SUITE_P(Answers, TextlessDimension,
                         testing::Values(TextlessCase{"F1Keeps", {key("F1")}, true, false},
                                         TextlessCase{"F9Deletes", {key("F9")}, false, false},
                                         // pointer events and other keys are passed over
                                         TextlessCase{"OtherInputWaits",
                                                      {click(5, 5), key("A"), key("F4"), key("F9")},
                                                      false,
                                                      false},
                                         TextlessCase{
                                             "AHandOverKeepsItAndLeaves", {handOver}, true, true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(TextlessDimensionLine, F9ErasesTheLineItAdded) {
    FrameSession fs;
    Measln m(fs.session);
    m.start = {100, 100};
    m.end = {200, 100};
    fs.engine.inputs = {key("F9")};
    addDimension(m, placeDimensionLine(m.start, m.end, m.end, {150, 120}, fs.common.piValue), "");
    // Drawing calls made before the question belong to adding the dimension, so only those from
    // the first read of input onwards are gathered; keyRead never goes back to false.
    std::vector<std::string> afterKey;
    bool keyRead = false;
    for (const RecordedCall& call : fs.engine.calls) {
        keyRead = keyRead || call.function == EngineFunction::readInput;
        if (keyRead && (call.function == EngineFunction::setPen ||
                        call.function == EngineFunction::drawLine)) {
            afterKey.push_back(call.args[0] + " " + call.args[1] + " " + call.args[2] + " " +
                               call.args[3]);
        }
    }
    // The line, then its two arrows of two strokes each, all erased.
    ASSERT_GE(afterKey.size(), 2u);
    EXPECT_EQ(afterKey[0], "3 1 1 0");
    // Drawing coordinates here are 40 times the entity's: (100, 120) to (200, 120) becomes 4000
    // 4800 8000 4800.
    EXPECT_EQ(afterKey[1], "4000 4800 8000 4800");
}

// The flag that tells the host MEASLN runs ------------------------------------

// Stands for an answer that the engine fails to give.
const std::string failingAnswer = "(engine failure)";

// Answers the settings dialog and notes the flag at each question.
class SettingsAnswers : public InputSource {
public:
    explicit SettingsAnswers(std::deque<std::string> lines) : answers(std::move(lines)) {}
    InputEvent nextEvent(int16 x, int16 y) override { return {x, y, 0, 3}; }
    text nextLine(const text& current) override {
        flagsSeen.push_back(block->dimensionActive);
        if (answers.empty()) {
            return current;
        }
        text answer = answers.front();
        answers.pop_front();
        if (answer == failingAnswer) {
            raiseFailure(failure::deviceFault, "the engine's prompt line failed");
        }
        return answer;
    }
    int16 nextYesNo() override { return 1; }

    const CommonBlock* block = nullptr;
    std::deque<std::string> answers;
    std::vector<int16> flagsSeen;
};

class NoKeys : public Keyboard {
public:
    void waitForKey() override { throw std::logic_error("no key expected"); }
};

struct FlagCase {
    const char* name;
    std::deque<std::string> answers;
    int16 exitCode;
    std::size_t questions;
};

class ActiveFlag : public testing::TestWithParam<FlagCase> {};

TEST_P(ActiveFlag, IsSetWhileMeaslnRunsAndGivenBackHoweverItEnds) {
    testing_support::TempRoot temp;
    NoKeys keys;
    RecordingTrace trace;
    SettingsAnswers input(GetParam().answers);
    testing_support::HeadlessSession d{input, keys, trace, temp.root};
    // The session takes the input source when it is built and holds the block itself, so the
    // pointer can be set only now, after both exist.
    input.block = &d.block;
    d.block.subCommand = 4;
    // 7 is neither the 1 seen while the command runs nor a cleared 0, so finding it again proves
    // that the earlier value was restored.
    d.block.dimensionActive = 7;

    EXPECT_EQ(d.runUntilStart(runMeasln), "C:\\QUELMAR\\FRONTDK.EXE");
    // The expected vector is as many ones as there are questions, so this checks the count and the
    // flag at each question in one comparison.
    EXPECT_EQ(input.flagsSeen, std::vector<int16>(GetParam().questions, 1));
    EXPECT_EQ(d.block.dimensionActive, 7);
    EXPECT_EQ(d.block.exitCode, GetParam().exitCode);
}

// A failure at the first question: the error trap ends MEASLN.
INSTANTIATE_TEST_SUITE_P(Endings, ActiveFlag,
                         testing::Values(FlagCase{"Leaving", {}, 0, 11},
                                         FlagCase{
                                             "AFault", {failingAnswer}, failure::deviceFault, 1}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The host's arrow symbols -----------------------------------------------------

TEST(ArrowSymbols, LieBeyondTheDrawingAndTheWorkingRows) {
    const CommonBlock c = newInstallationBlock();
    ASSERT_EQ(c.segmentCount, arrowSymbolCount);
    int expectedFirst = arrowSymbolsFirstRow;
    for (int s = 1; s <= arrowSymbolCount; ++s) {
        const int first = c.symbolRows(s, 1), last = c.symbolRows(s, 2);
        // Symbols must follow one another without gaps or overlap: each first row equals the
        // previous last row plus 1.
        EXPECT_EQ(first, expectedFirst) << "symbol " << s;
        EXPECT_LE(first, last) << "symbol " << s;
        expectedFirst = last + 1;
        const Point base{c.symbolTable(s, 1), c.symbolTable(s, 2)};
        for (int row = first; row <= last; ++row) {
            const LineEntity stroke = readLine(c.entities, row);
            EXPECT_EQ(stroke.attributes.entityClass, entityClass::line) << "row " << row;
            EXPECT_EQ(stroke.attributes.size, 1) << "row " << row;
            // Small, about the tip at the base point, and of some length.
            for (const Point p : {stroke.from, stroke.to}) {
                EXPECT_LE(std::hypot(p.x - base.x, p.y - base.y), 5.1f) << "row " << row;
            }
            EXPECT_GT(std::hypot(stroke.to.x - stroke.from.x, stroke.to.y - stroke.from.y), 0.5f);
        }
    }
    // After the loop expectedFirst is one past the last symbol row, so this proves that the row
    // ranges add up to arrowSymbolRows.
    EXPECT_EQ(expectedFirst, arrowSymbolsFirstRow + arrowSymbolRows);
    EXPECT_GT(arrowSymbolsFirstRow, c.scratchBase + 30);
    EXPECT_LE(expectedFirst - 1, c.entities.rows());
    // Starts at entityCount because that is the next free row; everything from there up to the
    // first symbol must be empty in a new block.
    for (int row = c.entityCount; row < arrowSymbolsFirstRow; ++row) {
        EXPECT_TRUE(c.entities.isCleared(row)) << "row " << row;
    }
}

} // namespace
} // namespace quelmar
