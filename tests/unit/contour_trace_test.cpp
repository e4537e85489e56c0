// The walk along a contour over small drawings: where it ends, which elements
// it takes in which direction, when it asks at a branch, and its crosses.

#include "commands/outline/contour_trace.h"

#include "platform/host/installation.h"
#include "state/attribute_word.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quelmar {
namespace {

// Builds small drawings as entity rows in a fresh block, runs traceContour over them and checks
// the result. A test adds lines and arcs through the fixture, then calls walk, which answers the
// tracer's hooks and copies the contour's work tables into a Walked for comparison. The first free
// row of the block is 10, so the tests name elements by literal row numbers in the order they were
// added. Inserting an element, or putting an arc where a line was, shifts the numbers after it.
struct Walked {
    TraceOutcome outcome;
    std::vector<int> elements; // +row for a line, -row for an arc, as the work table holds them
    std::vector<int> reversed;
    bool closed;
    int16 rowCount;
    std::vector<Point> crosses;
    int decisions;
};

class ContourTraceTest : public ::testing::Test {
protected:
    int16 line(Point a, Point b) { return add(entityClass::line, a, b, 1); }
    int16 arc(Point a, Point b) { return add(entityClass::arc, a, b, 2); }

    // Writes at the next free row, which is c.entityCount, and moves the count on by the rows
    // taken. An arc added at row 12 therefore leaves 14 as the next free row. Only the first row
    // gets data: the start goes to places 2 and 3, the end to 4 and 5.
    int16 add(int entityClass, Point a, Point b, int rows) {
        const int16 row = c.entityCount;
        c.entities.setWord(row, 1, packAttributes({entityClass, 1, 1, 1, 0, rows}));
        c.entities.setReal(row, 2, a.x);
        c.entities.setReal(row, 3, a.y);
        c.entities.setReal(row, 4, b.x);
        c.entities.setReal(row, 5, b.y);
        c.entityCount = static_cast<int16>(row + rows);
        return row;
    }

    // Walks from the picked row; at a branch the choices are taken in turn.
    Walked walk(int16 picked, std::vector<BoundaryChoice> choices = {}) {
        Walked w{};
        WalkHooks hooks;
        hooks.crossAt = [&w](Point at) { w.crosses.push_back(at); };
        hooks.decide = [&](Point) {
            ++w.decisions;
            // at() throws once the choices run out, so a branch the test did not plan for fails it
            // instead of reading from an empty vector.
            const BoundaryChoice choice = choices.at(0);
            choices.erase(choices.begin());
            return choice;
        };
        ContourWalk contour;
        w.outcome = traceContour(c, picked, contour, hooks);
        // The work tables count from 1, the vectors of Walked from 0.
        for (int k = 1; k <= contour.traced.count; ++k) {
            w.elements.push_back(static_cast<int>(c.contourElements(k)));
            w.reversed.push_back(static_cast<int>(c.contourReversed(k)));
            // The sign marks an arc in the element table only: an element of -12 goes with a plain
            // 12 in the row table.
            EXPECT_EQ(c.contourRows(k), std::abs(w.elements.back()));
        }
        w.closed = contour.traced.closed;
        w.rowCount = contour.traced.rowCount;
        return w;
    }

    // Google Test makes a new fixture for each test, so rows never carry over, but two walks
    // within one test share this block.
    CommonBlock c = newInstallationBlock();
};

// ASSERT_EQ leaves only this helper when the sizes differ, which keeps got[k] in range; the
// calling test runs on.
void expectCrosses(const std::vector<Point>& got, const std::vector<Point>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_EQ(got[k].x, want[k].x) << "cross " << k + 1;
        EXPECT_EQ(got[k].y, want[k].y) << "cross " << k + 1;
    }
}

TEST_F(ContourTraceTest, ClosedRectangleInAnyStoredDirection) {
    line({0, 0}, {100, 0});    // 10
    line({100, 50}, {100, 0}); // 11, stored against the walk
    line({100, 50}, {0, 50});  // 12
    line({0, 0}, {0, 50});     // 13, stored against the walk
    const Walked w = walk(10);
    EXPECT_EQ(w.outcome, TraceOutcome::found);
    EXPECT_TRUE(w.closed);
    EXPECT_EQ(w.elements, (std::vector<int>{10, 11, 12, 13}));
    // Row 11 is entered at (100, 0), its stored end, so it counts as reversed; row 13 is likewise
    // entered at (0, 50).
    EXPECT_EQ(w.reversed, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(w.rowCount, 4);
    // Four corners give three crosses: the return to (0, 0) closes the contour and asks for none.
    expectCrosses(w.crosses, {{100, 0}, {100, 50}, {0, 50}});
}

// Equal start and end points close the arc on itself, so the line that also starts at (10, 0) is
// not taken.
TEST_F(ContourTraceTest, FullCircleAloneIsComplete) {
    line({10, 0}, {50, 0});
    const int16 circle = arc({10, 0}, {10, 0});
    const Walked w = walk(circle);
    EXPECT_EQ(w.outcome, TraceOutcome::found);
    EXPECT_EQ(w.elements, (std::vector<int>{-circle}));
    EXPECT_EQ(w.rowCount, 2);
    EXPECT_TRUE(w.crosses.empty());
}

TEST_F(ContourTraceTest, SingleLineTurnsBackOnce) {
    line({0, 0}, {100, 0});
    const Walked w = walk(10);
    EXPECT_EQ(w.outcome, TraceOutcome::found);
    EXPECT_FALSE(w.closed);
    EXPECT_EQ(w.elements, (std::vector<int>{10}));
    EXPECT_EQ(w.reversed, (std::vector<int>{1}));
    // The first cross is at the end where nothing joins, the second at the start, reached after
    // turning back.
    expectCrosses(w.crosses, {{100, 0}, {0, 0}});
}

TEST_F(ContourTraceTest, TurnedBackWalkFollowsTheStartOfThePickedElement) {
    line({0, 0}, {100, 0});  // 10
    line({0, 50}, {0, 0});   // 11
    arc({0, 50}, {-20, 70}); // 12-13
    const Walked w = walk(10);
    EXPECT_EQ(w.outcome, TraceOutcome::found);
    EXPECT_EQ(w.elements, (std::vector<int>{10, 11, -12}));
    // From (0, 0) the walk enters row 11 at its end and leaves at (0, 50), where the arc starts,
    // so only the arc runs forward.
    EXPECT_EQ(w.reversed, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(w.rowCount, 4);
}

// Row 12 joins the end of the picked line, so the walk never turns back and row 10 stays out
// although it touches (50, 0).
TEST_F(ContourTraceTest, OpenChainPickedInsideFollowsOnlyItsEndDirection) {
    line({0, 0}, {50, 0});     // 10, before the element picked
    line({50, 0}, {100, 0});   // 11, picked
    line({100, 0}, {100, 50}); // 12
    const Walked w = walk(11);
    EXPECT_EQ(w.elements, (std::vector<int>{11, 12}));
    EXPECT_EQ(w.reversed, (std::vector<int>{0, 0}));
    EXPECT_FALSE(w.closed);
    expectCrosses(w.crosses, {{100, 0}, {100, 50}});
}

// A gap of 0.001 is enough to keep the lines apart, so the walk turns back as it does for a single
// line.
TEST_F(ContourTraceTest, NearlyMeetingEndsDoNotJoin) {
    line({0, 0}, {50, 0});
    line({50.001f, 0}, {100, 0});
    const Walked w = walk(10);
    EXPECT_EQ(w.elements, (std::vector<int>{10}));
    EXPECT_EQ(w.reversed, (std::vector<int>{1}));
}

TEST_F(ContourTraceTest, BranchAsksAndTakesThePickedElementBySide) {
    line({0, 0}, {50, 0});   // 10
    line({50, 0}, {50, 40}); // 11
    line({90, 0}, {50, 0});  // 12, ends at the branch
    // Rows 11 and 12 both touch (50, 0); the choice names row 12, which is entered at its stored
    // end and so reversed.
    const Walked w = walk(10, {{12, false}});
    EXPECT_EQ(w.decisions, 1);
    EXPECT_EQ(w.elements, (std::vector<int>{10, 12}));
    EXPECT_EQ(w.reversed, (std::vector<int>{0, 1}));
}

struct BranchEndCase {
    const char* name;
    BoundaryChoice choice;
    TraceOutcome outcome;
};

class ContourBranchEndTest : public ContourTraceTest,
                             public ::testing::WithParamInterface<BranchEndCase> {};

// Both choices carry row 0, meaning no element; the flag alone decides between abandoned and left.
TEST_P(ContourBranchEndTest, EndsTheWalkWithoutAPick) {
    line({0, 0}, {50, 0});
    line({50, 0}, {50, 40});
    line({50, 0}, {90, 0});
    EXPECT_EQ(walk(10, {GetParam().choice}).outcome, GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, ContourBranchEndTest,
    ::testing::Values(BranchEndCase{"nothingPicked", {0, false}, TraceOutcome::abandoned},
                      BranchEndCase{"left", {0, true}, TraceOutcome::left}),
    [](const ::testing::TestParamInfo<BranchEndCase>& i) { return std::string(i.param.name); });

TEST_F(ContourTraceTest, ContourLongerThanTheWorkTablesIsRefused) {
    // The tables must be replaced before the walk; with room for three elements, the chain of four
    // in rows 10 to 13 overflows them.
    c.contourElements = Table<real32>::vector(3);
    c.contourReversed = Table<real32>::vector(3);
    c.contourRows = Table<int16>::vector(3);
    for (const real32 x : {0.0f, 10.0f, 20.0f, 30.0f}) {
        line({x, 0}, {x + 10, 0});
    }
    EXPECT_EQ(walk(10).outcome, TraceOutcome::tooLong);
    // Clearing the last row shortens the chain to rows 10 to 12, exactly the capacity.
    c.entities.clearRow(13);
    EXPECT_EQ(walk(10).outcome, TraceOutcome::found) << "three elements fit";
}

} // namespace
} // namespace quelmar
