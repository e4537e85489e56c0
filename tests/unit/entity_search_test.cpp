// The entity pick's search over small tables: each test of the classes, the
// stepping from entity to entity, levels, arcClassMerge, ties and the end rows.

#include "geometry/entity_search.h"
#include "geometry/stored_band.h"
#include "state/attribute_word.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace quelmar {
namespace {

constexpr int tableRows = 40;

// Only class, level and row count vary between the tests; the other fields stay fixed. The row
// count matters most, since the search steps on by it to reach the next entity.
Cell attributeWord(int entityClass, int level, int rows) {
    return packAttributes({entityClass, level, 1, 1, 0, rows});
}

class EntitySearchTest : public ::testing::Test {
protected:
    // Every level starts switched on, so a test about levels has only to set its own entries to 0.
    EntitySearchTest() { levelOn.fill(1); }

    // Fills columns 2 to 5 and leaves column 1 alone, because that column holds an attribute word
    // in an entity's first row but an angle word in the second row of an arc.
    void setPoints(int row, Point a, Point b) {
        table.setReal(row, 2, a.x);
        table.setReal(row, 3, a.y);
        table.setReal(row, 4, b.x);
        table.setReal(row, 5, b.y);
    }

    // Takes one row at next and returns its number, which the tests compare with pickedRow.
    int addLine(Point a, Point b, int entityClass = 1, int level = 1) {
        const int row = next++;
        table.setWord(row, 1, attributeWord(entityClass, level, 1));
        setPoints(row, a, b);
        return row;
    }

    // A counter-clockwise arc as the commands store it: the start point again in
    // the second row beside the centre.
    int addArc(Point centre, real32 radius, double startDegrees, double endDegrees,
               int entityClass = 4) {
        // An arc takes two rows, so next moves on by 2 in step with the row count of 2 in its
        // attribute word. If the two disagreed, the search would step into the middle of an
        // entity.
        const int row = next;
        next += 2;
        // Works in double and rounds once at the end, so the start point comes out identical in
        // both rows.
        const auto on = [&](double degrees) {
            const double a = degrees * std::numbers::pi / 180.0;
            return Point{static_cast<real32>(centre.x + radius * std::cos(a)),
                         static_cast<real32>(centre.y + radius * std::sin(a))};
        };
        table.setWord(row, 1, attributeWord(entityClass, 1, 2));
        setPoints(row, on(startDegrees), on(endDegrees));
        // The angle word stands in the column where a first row has its attribute word. A search
        // that stopped on this row would decode the angles as a class and a level.
        table.setWord(
            row + 1, 1,
            packAngleWord(static_cast<float>(startDegrees), static_cast<float>(endDegrees)));
        setPoints(row + 1, centre, on(startDegrees));
        return row;
    }

    // A circle is an arc from 0 to 360 degrees whose two ends coincide: about (300, 300) with
    // radius 50 both are (350, 300). Its chord therefore has no length and cannot tell one side
    // from the other.
    int addCircle(Point centre, real32 radius, int entityClass = 2) {
        return addArc(centre, radius, 0, 360, entityClass);
    }

    // Runs one search over the rows written so far, with fixed tolerances, so that a test varies
    // only the class, the point and the merge setting. A pickedRow of 0 means that nothing was
    // found.
    EntityPick search(int pickClass, Point c, int16 arcClassMerge = 0) {
        EntitySearch query;
        query.pickClass = static_cast<int16>(pickClass);
        query.arcTolerance = 10;
        query.point = c;
        query.halfBox = 8; // the full sheet's window of 32000 units at 40 units per mm
        query.firstRow = firstRow;
        // The end row itself is not searched. With nothing added, next still equals the first row
        // and the range is empty.
        query.endRow = static_cast<int16>(endRow == 0 ? next : endRow);
        return searchEntity(query, table, levelOn, arcClassMerge);
    }

    EntityTable table{tableRows};
    Table<int16> levelOn = Table<int16>::vector(15);
    // A test that writes an entity by hand must advance this by the number of rows it uses, or the
    // default end row will cut the entity off.
    int next = firstDrawingRow;
    int16 firstRow = firstDrawingRow;
    int endRow = 0; // 0: up to the last row written
};

// Line test, on a horizontal line of length 100 and a vertical one, box half-size 8.

struct LineCase {
    const char* name;
    // The order of p1 and p2 counts: the extension is tried beyond either end by exchanging them.
    Point p1, p2, c;
    bool picked;
};

class LineTest : public EntitySearchTest, public ::testing::WithParamInterface<LineCase> {};

// The line is the only entity, so a miss must give 0. A hit needs the point less than 8 from the
// line and nearer to each end than the line is long: at (101, 103) the far end gives 99^2 + 3^2 =
// 9810, below 100^2 = 10000, while at (100, 103) it gives 10009.
TEST_P(LineTest, PicksWithinTheBoxAndTheSegmentLength) {
    const LineCase& c = GetParam();
    const int row = addLine(c.p1, c.p2);
    EXPECT_EQ(search(1, c.c).pickedRow, c.picked ? row : 0);
}

constexpr Point west{100, 100}, east{200, 100};
constexpr Point south{300, 100}, north{300, 200};

INSTANTIATE_TEST_SUITE_P(
    Segments, LineTest,
    ::testing::Values(LineCase{"NearTheMiddle", west, east, {150, 103}, true},
                      LineCase{"OnTheLine", west, east, {150, 100}, true},
                      LineCase{"InsideTheBox", west, east, {150, 107}, true},
                      LineCase{"OutsideTheBox", west, east, {150, 109}, false},
                      LineCase{"OutsideTheBoxBelow", west, east, {150, 91}, false},
                      LineCase{"JustInsideTheEnd", west, east, {199, 100}, true},
                      // 101 from the far end of a line 100 long
                      LineCase{"OnTheExtension", west, east, {201, 100}, false},
                      LineCase{"OnTheExtensionBackwards", east, west, {99, 100}, false},
                      // 100^2 + 3^2 from the far end is more than 100^2
                      LineCase{"BesideTheEnd", west, east, {100, 103}, false},
                      LineCase{"BesideNearTheEnd", west, east, {101, 103}, true},
                      LineCase{"VerticalInsideTheBox", south, north, {307, 150}, true},
                      LineCase{"VerticalOutsideTheBox", south, north, {309, 150}, false},
                      LineCase{"VerticalOutsideTheBoxLeft", south, north, {291, 150}, false},
                      LineCase{"Oblique", {100, 100}, {200, 200}, {152, 148}, true},
                      LineCase{"BelowTheOrigin", {-50, -3}, {50, -3}, {0, 2}, true},
                      LineCase{"FarBelowTheOrigin", {-50, -30}, {50, -30}, {0, 2}, false},
                      LineCase{"AcrossTheOrigin", {-50, -50}, {50, 50}, {1, -1}, true},
                      LineCase{"ZeroLengthAtThePoint", {150, 100}, {150, 100}, {150, 100}, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The distances are 5, 4 and 10. The winner stands in the middle, so neither keeping the first
// line found nor taking the last one would pass.
TEST_F(EntitySearchTest, PicksTheNearestLine) {
    addLine({100, 95}, {200, 95});
    const int nearer = addLine({100, 104}, {200, 104});
    addLine({100, 110}, {200, 110});
    EXPECT_EQ(search(1, {150, 100}).pickedRow, nearer);
}

// Both lines are 5 away, one above and one below. A later row must be strictly nearer to replace
// an earlier one.
TEST_F(EntitySearchTest, OfEqualDistancesTheEarlierRowWins) {
    const int first = addLine({100, 105}, {200, 105});
    addLine({100, 95}, {200, 95});
    EXPECT_EQ(search(1, {150, 100}).pickedRow, first);
}

// The point lies exactly on the line without length, whose distance of 0 would beat the 5 of the
// real line if it were allowed to compete.
TEST_F(EntitySearchTest, AZeroLengthLineNeverWins) {
    addLine({150, 100}, {150, 100});
    const int line = addLine({100, 105}, {200, 105});
    EXPECT_EQ(search(1, {150, 100}).pickedRow, line);
}

// The classes found by the line test, on row r itself.

struct ClassCase {
    const char* name;
    int entityClass;
};

class LineClassTest : public EntitySearchTest, public ::testing::WithParamInterface<ClassCase> {};

// The point is only 2 from the line, so the second search can fail on nothing but the class. It
// asks for class 1, or for class 5 when the row itself has class 1.
TEST_P(LineClassTest, FindsItsOwnClassOnly) {
    const int entityClass = GetParam().entityClass;
    const int row = addLine(west, east, entityClass);
    EXPECT_EQ(search(entityClass, {150, 102}).pickedRow, row);
    EXPECT_EQ(search(entityClass == 1 ? 5 : 1, {150, 102}).pickedRow, 0);
}

INSTANTIATE_TEST_SUITE_P(Classes, LineClassTest,
                         ::testing::Values(ClassCase{"Line", 1}, ClassCase{"Five", 5},
                                           ClassCase{"SymbolFromTable", 7},
                                           ClassCase{"DimensionLine", 9}, ClassCase{"Twelve", 12}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(EntitySearchTest, ASymbolInsertIsFoundByTheLineOfItsSecondRow) {
    const int row = next;
    next += 2;
    table.setWord(row, 1, attributeWord(6, 1, 2));
    setPoints(row, {100, 300}, {200, 300});
    setPoints(row + 1, west, east);
    EXPECT_EQ(search(6, {150, 102}).pickedRow, row);
    EXPECT_EQ(search(6, {150, 302}).pickedRow, 0);
}

// The line tested runs from (100, 100) in the first row to (200, 100) in the second. The other two
// points are decoys: (125, 200) is the middle of the first row's own two points and would be found
// if that row were tested by itself.
TEST_F(EntitySearchTest, ATextIsFoundFromItsFirstPointToTheSecondPointOfItsSecondRow) {
    const int row = next;
    next += 2;
    table.setWord(row, 1, attributeWord(8, 1, 2));
    setPoints(row, west, {150, 300});
    setPoints(row + 1, {500, 500}, east);
    EXPECT_EQ(search(8, {150, 102}).pickedRow, row);
    EXPECT_EQ(search(8, {125, 200}).pickedRow, 0);
}

// The point lies on the line, so only the lack of a test for class 13 keeps it from being picked.
TEST_F(EntitySearchTest, AClassWithoutATestIsNeverFound) {
    addLine(west, east, 13);
    EXPECT_EQ(search(13, {150, 100}).pickedRow, 0);
}

// Arc test: a quarter arc from 0 to 90 degrees and a full circle, both of radius
// 50 about (300, 300), with the arc tolerance 10 (the square M +- 60).

struct ArcCase {
    const char* name;
    bool fullCircle;
    Point c;
    bool picked;
};

class ArcTest : public EntitySearchTest, public ::testing::WithParamInterface<ArcCase> {};

// The chord of the quarter arc is x + y = 650. The point at radius 47 sums to about 666 and lies
// on the arc's side, the one at radius 20 sums to about 628 and does not. (361, 300) passes the
// chord with 661 but exceeds the square's edge at 360. The square is the limit, not the distance
// from the curve: (355, 245) is about 28 outside the circle and is still picked.
TEST_P(ArcTest, PicksOnTheArcsSideOfItsChordWithinTheSquare) {
    const ArcCase& c = GetParam();
    // The arc is given class 2 explicitly because addArc would otherwise store class 4, which this
    // search does not ask for.
    const int row = c.fullCircle ? addCircle({300, 300}, 50) : addArc({300, 300}, 50, 0, 90, 2);
    EXPECT_EQ(search(2, c.c).pickedRow, c.picked ? row : 0);
}

// At 45 degrees: radius 53 is (337.4767, 337.4767), 47 is (333.2340, 333.2340),
// 20 is (314.1421, 314.1421); at 225 degrees on the circle (264.6447, 264.6447).
INSTANTIATE_TEST_SUITE_P(
    Arcs, ArcTest,
    ::testing::Values(ArcCase{"FromOutside", false, {337.4767f, 337.4767f}, true},
                      ArcCase{"FromInside", false, {333.2340f, 333.2340f}, true},
                      ArcCase{"InsideBeyondTheChord", false, {314.1421f, 314.1421f}, false},
                      ArcCase{"OnTheCircleOppositeTheArc", false, {264.6447f, 264.6447f}, false},
                      ArcCase{"AtTheEdgeOfTheSquare", false, {359, 300}, true},
                      ArcCase{"OutsideTheSquare", false, {361, 300}, false},
                      ArcCase{"CircleFromTheEast", true, {355, 300}, true},
                      ArcCase{"CircleFromTheWest", true, {245, 300}, true},
                      ArcCase{"CircleFromTheNorth", true, {300, 356}, true},
                      ArcCase{"CircleFromTheSouth", true, {300, 244}, true},
                      ArcCase{"CircleFromInside", true, {320, 300}, true},
                      ArcCase{"CircleAtItsCentre", true, {300, 300}, true},
                      ArcCase{"CircleFromACornerOfTheSquare", true, {355, 245}, true},
                      ArcCase{"CircleBeyondTheEast", true, {361, 300}, false},
                      ArcCase{"CircleBeyondTheSouth", true, {300, 239}, false},
                      ArcCase{"CircleBeyondACorner", true, {361, 361}, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// At (357, 300) the circle of radius 40 is already out, as its square ends at 350. At the centre
// all three qualify, with distances 50, 60 and 40. The best circle is neither the first row nor
// the same one both times.
TEST_F(EntitySearchTest, PicksTheNearestCircle) {
    addCircle({300, 300}, 50);
    const int outer = addCircle({300, 300}, 60);
    const int inner = addCircle({300, 300}, 40);
    EXPECT_EQ(search(2, {357, 300}).pickedRow, outer); // 3 from it, 7 from the next
    EXPECT_EQ(search(2, {300, 300}).pickedRow, inner); // at the centre: the radius
}

TEST_F(EntitySearchTest, ClassElevenIsFoundByTheArcTest) {
    const int row = addArc({300, 300}, 50, 0, 90, 11);
    EXPECT_EQ(search(11, {337.4767f, 337.4767f}).pickedRow, row);
}

struct MergeCase {
    const char* name;
    int arcClass;
    int16 arcClassMerge;
    int pickClass;
    bool picked;
};

class ArcClassMergeTest : public EntitySearchTest,
                          public ::testing::WithParamInterface<MergeCase> {};

// The setting changes the class read from the table, not the class asked for. A stored 4 then
// answers to 2 and no longer to 4, while class 11 keeps its own number although it uses the same
// arc test.
TEST_P(ArcClassMergeTest, CountsArcClassesAsTwoWhenSet) {
    const MergeCase& c = GetParam();
    const int row = addArc({300, 300}, 50, 0, 90, c.arcClass);
    EXPECT_EQ(search(c.pickClass, {337.4767f, 337.4767f}, c.arcClassMerge).pickedRow,
              c.picked ? row : 0);
}

INSTANTIATE_TEST_SUITE_P(Merge, ArcClassMergeTest,
                         ::testing::Values(MergeCase{"TwoAlone", 2, 0, 2, true},
                                           MergeCase{"ThreeAlone", 3, 0, 2, false},
                                           MergeCase{"FourAlone", 4, 0, 2, false},
                                           MergeCase{"FourAsItself", 4, 0, 4, true},
                                           MergeCase{"TwoMerged", 2, 1, 2, true},
                                           MergeCase{"ThreeMerged", 3, 1, 2, true},
                                           MergeCase{"FourMerged", 4, 1, 2, true},
                                           MergeCase{"FourMergedIsNoLongerFour", 4, 1, 4, false},
                                           MergeCase{"ElevenIsNotMerged", 11, 1, 2, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// End-point test: row 10 from (100, 100) to (200, 100); row 11 from (150, 130)
// to (400, 400).

struct EndCase {
    const char* name;
    Point c;
    // Counted from the first of the two rows: 0 is the horizontal line, 1 the oblique one.
    int rowOffset;
    int16 pickedEnd;
};

class EndPointTest : public EntitySearchTest, public ::testing::WithParamInterface<EndCase> {};

// Both rows are candidates in each case, so the row and the end must come from the same nearest
// point. FarAway is sqrt(125), about 11.2, from its end point and is picked although the box
// reaches only 8.
TEST_P(EndPointTest, PicksTheNearestEndPoint) {
    const EndCase& c = GetParam();
    const int first = addLine(west, east, 10);
    addLine({150, 130}, {400, 400}, 10);
    const EntityPick pick = search(10, c.c);
    EXPECT_EQ(pick.pickedRow, first + c.rowOffset);
    EXPECT_EQ(pick.pickedEnd, c.pickedEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, EndPointTest,
    ::testing::Values(EndCase{"FirstPoint", {105, 100}, 0, pickedEndOf::firstPoint},
                      EndCase{"SecondPoint", {195, 100}, 0, pickedEndOf::secondPoint},
                      // 50 from both ends of row 10, 30 from row 11's first point
                      EndCase{"NextRowsFirstPoint", {150, 100}, 1, pickedEndOf::firstPoint},
                      // sqrt(200) from row 10's second point, sqrt(2000) from row 11's first
                      EndCase{
                          "SecondPointBeforeTheNextRow", {190, 110}, 0, pickedEndOf::secondPoint},
                      // no box: any distance will do
                      EndCase{"FarAway", {395, 410}, 1, pickedEndOf::secondPoint}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Both ends are at 50^2 + 20^2 = 2900, so the second point would have to be strictly nearer to
// take over.
TEST_F(EntitySearchTest, AnEndPointAtEqualDistanceKeepsTheFirstPoint) {
    const int row = addLine(west, east, 10);
    const EntityPick pick = search(10, {150, 120});
    EXPECT_EQ(pick.pickedRow, row);
    EXPECT_EQ(pick.pickedEnd, pickedEndOf::firstPoint);
}

TEST_F(EntitySearchTest, OtherClassesLeaveNoEnd) {
    addLine(west, east);
    EXPECT_EQ(search(1, {150, 101}).pickedEnd, pickedEndOf::none);
}

// Levels.

TEST_F(EntitySearchTest, SkipsLevelsSwitchedOff) {
    // The distances are 1 on level 3, 5 on level 1 and 0 on level 15. After both switches the line
    // at 5 wins, though two nearer ones are still in the table.
    addLine({100, 101}, {200, 101}, 1, 3);
    const int shown = addLine({100, 105}, {200, 105}, 1, 1);
    const int fifteen = addLine({100, 100}, {200, 100}, 1, 15);
    levelOn(3) = 0;
    EXPECT_EQ(search(1, {150, 100}).pickedRow, fifteen);
    levelOn(15) = 0;
    EXPECT_EQ(search(1, {150, 100}).pickedRow, shown);
}

// addArc puts its arcs on level 1, and this point picks the same arc while that level is on.
TEST_F(EntitySearchTest, SkipsArcsOnLevelsSwitchedOff) {
    addArc({300, 300}, 50, 0, 90, 2);
    levelOn(1) = 0;
    EXPECT_EQ(search(2, {337.4767f, 337.4767f}).pickedRow, 0);
}

// Stepping through the table.

TEST_F(EntitySearchTest, StepsOverTheSecondRowOfAnArc) {
    // An angle word from 160 degrees reads as class 1, level 1: its row must not be
    // taken for a line from the centre to the start point.
    const int arc = addArc({300, 300}, 50, 160, 205);
    // Checks the premise first: if the angle word did not read as class 1, the search below would
    // find nothing for another reason and prove nothing.
    ASSERT_EQ(decodeAttributes(table.word(arc + 1, 1)).entityClass, 1);
    const Point m{300, 300};
    const Point start{table.real(arc + 1, 4), table.real(arc + 1, 5)};
    // The middle between centre and start point is at distance 0 from the false line, so a search
    // that read the second row as an entity would pick it.
    EXPECT_EQ(search(1, {(m.x + start.x) / 2, (m.y + start.y) / 2}).pickedRow, 0);
}

TEST_F(EntitySearchTest, StepsOverClearedRows) {
    // Leaves three rows unwritten in front of the line. They give no row count to step by, yet the
    // search must get past them.
    next += 3;
    const int line = addLine(west, east);
    EXPECT_EQ(search(1, {150, 101}).pickedRow, line);
}

// A step of 0 rows would hold the search on the same row for ever, so it has to move on by at
// least one. The row is still tested itself: at y = 103 it is 1 away and wins over the line at 2.
TEST_F(EntitySearchTest, ARowClaimingNoRowsStillStepsOn) {
    const int corrupt = addLine({100, 102}, {200, 102});
    table.setWord(corrupt, 1, attributeWord(1, 1, 0));
    const int nearer = addLine({100, 101}, {200, 101});
    EXPECT_EQ(search(1, {150, 100}).pickedRow, nearer);
    EXPECT_EQ(search(1, {150, 103}).pickedRow, corrupt);
}

// The distances are 1, 2 and 0. The nearest line is last, so it wins only once the end row lies
// beyond it, and raising the first row then removes the line at 1 and leaves the one at 2.
TEST_F(EntitySearchTest, SearchesFromTheFirstRowUpToBeforeTheEndRow) {
    const int early = addLine({100, 101}, {200, 101});
    const int middle = addLine({100, 102}, {200, 102});
    const int late = addLine({100, 100}, {200, 100});
    endRow = late;
    EXPECT_EQ(search(1, {150, 100}).pickedRow, early);
    endRow = late + 1;
    EXPECT_EQ(search(1, {150, 100}).pickedRow, late);
    endRow = late;
    firstRow = static_cast<int16>(middle);
    EXPECT_EQ(search(1, {150, 100}).pickedRow, middle);
}

TEST_F(EntitySearchTest, AnEndRowRaisedPastTheTableStopsAtItsLastRow) {
    const int line = addLine(west, east);
    // The last row starts an arc whose second row would be past the table. Its chord passes the
    // search point on the arc's side, so only the missing row keeps it from being picked.
    table.setWord(tableRows, 1, attributeWord(2, 1, 2));
    setPoints(tableRows, {350, 300}, {300, 350});
    endRow = 32000;
    EXPECT_EQ(search(1, {150, 101}).pickedRow, line);
    EXPECT_EQ(search(2, {337, 337}).pickedRow, 0);
}

// Class 10 is asked for as well because its test has no box: a starting value left over from the
// search could otherwise show up as a pick.
TEST_F(EntitySearchTest, AnEmptyDrawingPicksNothing) {
    EXPECT_EQ(search(1, {150, 100}).pickedRow, 0);
    EXPECT_EQ(search(10, {150, 100}).pickedRow, 0);
}

// The search rejects rows on the stored y coordinates before decoding them: that
// must never reject what the exact comparison keeps, and for values without a
// sign, with bounds of ordinary size, it must reject all that the exact one does.
TEST(StoredBand, AgreesWithTheExactComparison) {
    const Cell denormal{0x12, 0x34, 0x56, 1};
    std::vector<Cell> cells = {denormal, Cell{0, 0, 0x80, 0}};
    // The values lie on, just inside and just outside the band 95 to 105, with very small, very
    // large and negative ones added. All ordered pairs are tried, since either end of a line may
    // be the higher.
    for (float v : {0.0f, 1e-35f, 0.5f, 5.0f, 94.999f, 95.0f, 100.0f, 105.0f, 105.001f, 570.0f,
                    1e20f, -0.5f, -5.0f, -100.0f, -1e20f}) {
        cells.push_back(floatToMbf(v));
    }
    struct Band {
        float low, high;
    };
    for (const Band band : {Band{95, 105}, Band{0, 10}, Band{-5, 5}, Band{-20, -10}, Band{0, 0},
                            Band{1e-35f, 1}, Band{100, 100}}) {
        const StoredBand stored(band.low, band.high);
        for (const Cell& a : cells) {
            for (const Cell& b : cells) {
                const float x = mbfToFloat(a), y = mbfToFloat(b);
                // Both values must be beyond the same bound. One above and one below means that
                // the line crosses the band, and a value equal to a bound is kept.
                const bool exact =
                    (x > band.high && y > band.high) || (x < band.low && y < band.low);
                // The sign bit is tested besides the value, because a cell can carry the bit
                // without its number being below zero. Of the bands listed, only 95 to 105 and 100
                // to 100 have both bounds large enough to be judged.
                const bool judged = !(x < 0 || y < 0 || (a[2] & 0x80) || (b[2] & 0x80)) &&
                                    band.low > 1e-30f && band.high > 1e-30f;
                const bool quick = stored.bothOutside(a, b);
                // A wrong rejection would lose an entity, while a missed one only costs the
                // decoding, so this direction is demanded of every pair and band.
                EXPECT_TRUE(!quick || exact)
                    << x << ", " << y << " in " << band.low << ".." << band.high;
                if (judged) {
                    EXPECT_EQ(quick, exact)
                        << x << ", " << y << " in " << band.low << ".." << band.high;
                }
            }
        }
    }
}

} // namespace
} // namespace quelmar
