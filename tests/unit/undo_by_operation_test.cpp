// Undo by operation in every command: after two operations in one run, one
// undo gives the drawing of the run that made only the first, and redo the
// drawing of the run that made both.

#include "platform/host/script_session.h"

#include "tests/support/temp_root.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quelmar {
namespace {

// The pieces of one command's script, which the fixture joins with line ends: run, first and
// second end without one, while setUp is either empty or ends with its own.
struct TwoOperations {
    const char* name;
    const char* setUp; // host directives before the run
    const char* run;
    const char* first;
    const char* second;
    // What leaves the run, and what takes its last operation back, where the
    // command waits after an operation.
    const char* leave = "key F10";
    // Read only by the tests of TakenBackByF6; for the other cases the default stands unused.
    const char* kill = "key F6";
};

// The drawing: entityCount and the rows that a drawing file holds.
struct Drawing {
    int16 entityCount = 0;
    std::vector<EntityRow> rows;
    // Two drawings are equal when their counts and the bytes of every row in use agree, in the
    // same order, so a row restored in another place counts as a difference.
    bool operator==(const Drawing&) const = default;
};

// Plays the whole script from its beginning in a new session over a data root of its own, so no
// drawing or symbol file passes from one call to the next. The root is declared before the session
// and therefore outlives it.
Drawing drawingAfter(const std::string& script) {
    testing_support::TempRoot temp;
    ScriptOptions options;
    options.dataRoot = temp.root;
    ScriptSession session(parseScript(script), options);
    const ScriptOutcome outcome = session.run();
    // EXPECT, because a fatal assertion cannot stand in a function that returns a value. A script
    // that fails is reported with its text, and the drawing it reached is still compared.
    EXPECT_EQ(outcome.status, 0) << outcome.message << "\n" << script;
    const CommonBlock& c = session.common();
    Drawing d{c.entityCount, {}};
    // Rows count from 1, and those past entityCount are left out: what an undone operation may
    // leave behind there is no part of the drawing.
    for (int row = 1; row <= c.entityCount; ++row) {
        d.rows.push_back(c.entities.rowBytes(row));
    }
    return d;
}

class UndoByOperation : public ::testing::TestWithParam<TwoOperations> {
protected:
    // The members below are built from one another in the order they are declared, so c has to
    // stay first and start before afterFirst.
    const TwoOperations& c = GetParam();
    const std::string setUp = std::string("sheet 800 570 40\n") + c.setUp;
    // The run started, and after its first operation.
    const std::string start = setUp + c.run + "\n";
    const std::string afterFirst = start + c.first + "\n";
    const std::string leave = std::string(c.leave) + "\n";
};

TEST_P(UndoByOperation, OneUndoTakesBackOnlyTheLastOperationOfTheRun) {
    const std::string both = afterFirst + c.second + "\n" + leave;
    const Drawing before = drawingAfter(setUp);
    const Drawing first = drawingAfter(afterFirst + leave);
    const Drawing second = drawingAfter(both);
    // Without these two checks an operation that did nothing would let the undo comparisons below
    // pass without showing anything.
    ASSERT_NE(first, before) << "the first operation changes the drawing";
    ASSERT_NE(second, first) << "the second operation changes the drawing";
    EXPECT_EQ(drawingAfter(both + "undo\n"), first);
    EXPECT_EQ(drawingAfter(both + "undo\nundo\n"), before);
    EXPECT_EQ(drawingAfter(both + "undo\nundo\nredo\nredo\n"), second);
}

// The commands whose F6 takes back their last operation whole.
class TakenBackByF6 : public UndoByOperation {};

TEST_P(TakenBackByF6, IsNoStepOfUndoAfterTheRun) {
    // F6 leaves the command where the second operation began.
    const std::string killed = afterFirst + c.second + "\n" + c.kill + "\nkey F10\n";
    const Drawing before = drawingAfter(setUp);
    const Drawing first = drawingAfter(afterFirst + leave);
    ASSERT_EQ(drawingAfter(killed), first) << "F6 took back the second operation";
    // One undo has to reach the drawing before the run. Had the operation that F6 took back stayed
    // a step of its own, this undo would be spent on it and the first operation would remain.
    EXPECT_EQ(drawingAfter(killed + "undo\n"), before);
    // Redo brings back the first operation alone; the second must not return with it.
    EXPECT_EQ(drawingAfter(killed + "undo\nredo\n"), first);
}

// Two closed outlines of four lines each, x from 100 to 200 and from 400 to 500, both with y from
// 100 to 150. The clicks at (150, 100) and (450, 100) fall on the middle of their lower sides.
constexpr const char* rectangle = "line 100 100 200 100\nline 200 100 200 150\n"
                                  "line 200 150 100 150\nline 100 150 100 100\n"
                                  "line 400 100 500 100\nline 500 100 500 150\n"
                                  "line 500 150 400 150\nline 400 150 400 100\n";
// Two dimensions, the second 100 higher than the first. The closing F10 ends this run, so that the
// run under test starts afresh.
constexpr const char* dimensions = "run MEASLN 1\nclick 100 100\nclick 200 100\nclick 150 120\n"
                                   "click 100 200\nclick 200 200\nclick 150 220\nkey F10\n";

constexpr TwoOperations boxes{"Boxes", "", "run RECTNG", "click 100 100\nclick 150 150",
                              "click 200 200\nclick 260 240"};
// The first segment takes two clicks and the second only one, as it goes on from the end at (150,
// 100).
constexpr TwoOperations segments{"ChainSegments", "", "run TRACR 1", "click 100 100\nclick 150 100",
                                 "click 150 150"};
constexpr TwoOperations circles{"Circles", "", "run CIRCLR 1", "click 80 60\nclick 90 60",
                                "click 200 60\nclick 210 60"};
constexpr TwoOperations texts{"Texts", "", "run LETTRS 1", "click 100 100\ntype \"AB\"",
                              "click 200 100\ntype \"CD\""};
constexpr TwoOperations outlines{"OutlinesAccepted", rectangle, "run OFSLINE 1",
                                 "click 150 100\nkey F8", "click 450 100\nkey F8"};
// The first move carries the line up by 10, from y = 100 to y = 110, so the second click has to
// follow it from 100.2 to 110.2 to pick the same line again.
constexpr TwoOperations moves{"Moves", "line 100 100 150 100\n", "run MODIFY 2",
                              "click 125 100.2\nkey F2\nclick 0 0\nclick 0 10",
                              "click 125 110.2\nkey F2\nclick 0 0\nclick 0 10"};

// Symbol $1 made of two lines, which give way to a reference of it.
constexpr const char* symbolMade = "line 10 10 30 10\nline 30 10 30 20\nrun SYMPLC 2\n"
                                   "click 0 0\nclick 40 40\nclick 10 10\nanswer yes\nkey F10\n";
// After a reference is placed the command waits for an enter, so the second operation, the leaving
// and the F6 each begin with one. The symbol's number is typed only for the first reference.
constexpr TwoOperations references{
    "SymbolReferences",     symbolMade,       "run SYMPLC 1", "type \"1\"\nclick 100 100",
    "enter\nclick 200 200", "enter\nkey F10", "enter\nkey F6"};

const TwoOperations operations[] = {
    boxes,
    segments,
    {"LinesDeleted", "line 0 0 10 0\nline 0 20 10 20\n", "run TRACR 2", "click 5 0\nanswer yes",
     "click 5 20\nanswer yes"},
    // A division writes several rows, and is still one step.
    {"LinesDivided", "line 0 0 10 0\nline 0 20 10 20\n", "run TRACR 5", "click 5 0\ntype \"4\"",
     "click 5 20\ntype \"2\""},
    {"LinesHalved", "line 0 0 10 0\nline 0 20 10 20\n", "run TRACR 4", "click 5 1", "click 5 21"},
    {"LinesMoved", "line 10 10 20 10\nline 10 40 20 40\n", "run TRACR 9",
     "click 15 10\nclick 1 1\nclick 3 2", "click 15 40\nclick 1 1\nclick 3 2"},
    {"DimensionsPlaced", "", "run MEASLN 1", "click 100 100\nclick 200 100\nclick 150 120",
     "click 100 200\nclick 200 200\nclick 150 220"},
    {"DimensionsDeleted", dimensions, "run MEASLN 2", "click 150 121\nanswer yes",
     "click 150 221\nanswer yes"},
    {"DimensionsEdited", dimensions, "run MEASLN 3",
     "click 150 121\nenter\nenter\nenter\nenter\nenter\nenter\nenter\nenter\nenter\nenter\n"
     "enter\nenter\nclick 160 130",
     "click 150 221\nenter\nenter\nenter\nenter\nenter\nenter\nenter\nenter\nenter\nenter\n"
     "enter\nenter\nclick 160 230"},
    circles,
    texts,
    {"TextsEdited",
     "run LETTRS 1\nclick 100 100\ntype \"AB\"\nclick 200 100\ntype \"CD\"\nkey F10\n",
     "run LETTRS 2", "click 101 101\ntype \"ABC\"", "click 201 101\ntype \"CDE\""},
    outlines,
    {"FilletsKept",
     "line 50 100 100 100\nline 100 100 100 50\nline 250 100 300 100\nline 300 100 300 50\n",
     "run RNDSS 1", "click 70 100\nclick 100 70\nclick 97 97\nkey T",
     "click 270 100\nclick 300 70\nclick 297 97\nkey T"},
    moves,
    references,
};

// The names become parts of the test names, so each must be unique in its table and hold no spaces
// or punctuation.
INSTANTIATE_TEST_SUITE_P(Commands, UndoByOperation, ::testing::ValuesIn(operations),
                         [](const auto& shown) { return std::string(shown.param.name); });

// A case belongs here only if F6 after its second operation restores the drawing of the first and
// leaves the command ready for F10.
const TwoOperations killed[] = {boxes, segments, circles, texts, outlines, moves, references};

// A derived fixture is a suite of its own: it does not run the undo test of UndoByOperation again,
// and its tests run only through this instantiation.
INSTANTIATE_TEST_SUITE_P(Commands, TakenBackByF6, ::testing::ValuesIn(killed),
                         [](const auto& shown) { return std::string(shown.param.name); });

} // namespace
} // namespace quelmar
