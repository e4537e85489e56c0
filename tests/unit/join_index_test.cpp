// The walk's search for the elements that touch a chain end: exact equality of
// the stored end points, row order, and the elements it leaves out.

#include "commands/outline/join_index.h"

#include "state/attribute_word.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quelmar {
namespace {

// Builds a table the way a drawing fills it: elements start at row 10, and next is the first free
// row, which the tests pass to the index as its end row.
struct Drawing {
    EntityTable table{40};
    int16 next = 10;

    // Returns the first row of the element, which is where its end points are stored and the row
    // that a search reports.
    int16 add(int entityClass, Point a, Point b) {
        const int16 row = next;
        // The parameter has the name of the namespace. Before "::" the language looks up
        // namespaces and types but no variables, so both uses are correct.
        const bool oneRow = entityClass == entityClass::line || entityClass == entityClass::text;
        // An arc or a circle takes a second row, which this leaves as the table made it. The row
        // count goes into the attribute word.
        const int rows = oneRow ? 1 : 2;
        table.setWord(row, 1, packAttributes({entityClass, 1, 1, 1, 0, rows}));
        table.setReal(row, 2, a.x);
        table.setReal(row, 3, a.y);
        table.setReal(row, 4, b.x);
        table.setReal(row, 5, b.y);
        next = static_cast<int16>(next + rows);
        return row;
    }
};

struct TouchCase;
std::string caseName(const ::testing::TestParamInfo<TouchCase>& info);

struct TouchCase {
    const char* name;
    Point at;
    int count;
    int16 row; // as rows are numbered by the drawing below
    int16 side;
};

// Row 10: line (0, 0)-(10, 0); 11-12: arc (10, 0)-(20, 10); 13: line
// (20, 10)-(10, 0), a second element at the arc's start; 14: a one-row text
// ending at (30, 30); 15: line (30, 30)-(40, 40); 16: a line of no length at
// (50, 50); 17-18: full circle starting and ending at (60, 60).
class JoinIndexTest : public ::testing::Test {
protected:
    // The order fixes the row numbers on which the expected values rest, so a new element belongs
    // at the end.
    JoinIndexTest() {
        d.add(entityClass::line, {0, 0}, {10, 0});
        d.add(entityClass::arc, {10, 0}, {20, 10});
        d.add(entityClass::line, {20, 10}, {10, 0});
        d.add(entityClass::text, {0, 0}, {30, 30});
        d.add(entityClass::line, {30, 30}, {40, 40});
        d.add(entityClass::line, {50, 50}, {50, 50});
        d.add(entityClass::circle, {60, 60}, {60, 60});
        // Indexed directly by row number: 40 rows and an unused entry 0.
        inContour.assign(41, 0);
    }

    Drawing d;
    std::vector<char> inContour;
};

std::string caseName(const ::testing::TestParamInfo<TouchCase>& info) {
    return info.param.name;
}

class JoinIndexPointTest : public JoinIndexTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(JoinIndexPointTest, FindsTheElementsWithAnEndExactlyThere) {
    const TouchCase& c = GetParam();
    const JoinIndex index(d.table, d.next);
    // A last found row of 0 leaves nothing out, since elements start at row 10.
    const Touching t = index.touching(c.at, 0, inContour, d.table);
    EXPECT_EQ(t.count, c.count);
    // A case with a count of 0 does not compare row and side; its values just fill the fields.
    if (c.count > 0) {
        EXPECT_EQ(t.row, c.row);
        EXPECT_EQ(t.side, c.side);
    }
}

// The count stops at 2, which is enough to know a branch: three elements touch (10, 0), namely
// rows 10, 11 and 13. The row reported is the lowest. An element with both ends at the point
// counts once, by its start. Negative zero has other bits than zero but equals it, so a lookup by
// bits alone would miss row 10.
INSTANTIATE_TEST_SUITE_P(
    Points, JoinIndexPointTest,
    ::testing::Values(TouchCase{"startOfALine", {0, 0}, 1, 10, joinSide::start},
                      TouchCase{"branchCountsTwo", {10, 0}, 2, 10, joinSide::end},
                      TouchCase{"endOfAnArcAndStartOfALine", {20, 10}, 2, 11, joinSide::end},
                      TouchCase{"textRowsAreNoElements", {30, 30}, 1, 15, joinSide::start},
                      TouchCase{"noLengthLineOnce", {50, 50}, 1, 16, joinSide::start},
                      TouchCase{"fullCircleOnce", {60, 60}, 1, 17, joinSide::start},
                      TouchCase{"nearIsNotEqual", {10.0001f, 0}, 0, 0, joinSide::none},
                      TouchCase{"negativeZeroIsZero", {-0.0f, 0}, 1, 10, joinSide::start}),
    caseName);

// One index serves all these searches. The contour marks and the cleared row change after it was
// built, so touching has to consult both at each call. Of rows 10, 11 and 13, the last found row
// goes first, then the marked arc, then the cleared line, until none is left.
TEST_F(JoinIndexTest, LeavesOutTheLastFoundTheContourAndClearedRows) {
    const JoinIndex index(d.table, d.next);
    const Touching withoutLast = index.touching({10, 0}, 10, inContour, d.table);
    EXPECT_EQ(withoutLast.count, 2);
    EXPECT_EQ(withoutLast.row, 11);
    EXPECT_EQ(withoutLast.side, joinSide::start);
    inContour[11] = 1;
    const Touching withoutContour = index.touching({10, 0}, 10, inContour, d.table);
    EXPECT_EQ(withoutContour.count, 1);
    EXPECT_EQ(withoutContour.row, 13);
    EXPECT_EQ(withoutContour.side, joinSide::end);
    d.table.clearRow(13);
    EXPECT_EQ(index.touching({10, 0}, 10, inContour, d.table).count, 0);
}

// The end row itself is excluded: 13 keeps the arc of rows 11 and 12 but not the line that starts
// at 13. The line at (30, 30) is in row 15 and is out of reach as well.
TEST_F(JoinIndexTest, SearchesOnlyTheRowsBeforeTheEndRow) {
    const JoinIndex index(d.table, 13);
    const Touching t = index.touching({10, 0}, 10, inContour, d.table);
    EXPECT_EQ(t.count, 1);
    EXPECT_EQ(t.row, 11);
    EXPECT_EQ(index.touching({30, 30}, 0, inContour, d.table).count, 0);
}

} // namespace
} // namespace quelmar
