// The plane geometry over tables of cases worked out by hand, and a second check
// over the same tables: swapping the two lines, or the two arcs, of an
// intersection must not change what is found.

#include "geometry/plane_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace quelmar {

// Stands outside the unnamed namespace because gtest streams the points from inside its own
// templates. The operator is found there by argument-dependent lookup, which does not look into an
// unnamed namespace nested in that of the type.
static std::ostream& operator<<(std::ostream& os, const PrecisePoint& p) {
    return os << "(" << p.x << ", " << p.y << ")";
}

namespace {

// Handed to the geometry functions as an argument, so the cases run with the same rounding as the
// program. The value is about 0.0000003 too large: a full turn at 70.7 from the centre, as in the
// case FullTurn, ends less than 0.0001 off, well inside pointTolerance.
constexpr real32 piValue = 3.141593f; // as the host sets it
// Only lineLineIntersection takes these limits, and it reports no crossing that lies off the
// sheet. The edge cases of its table are laid out around these two numbers, so changing either
// means moving those cases too.
constexpr real32 sheetX = 800, sheetY = 570;
// Rounding of a few single-precision turns about centres a few hundred mm out.
constexpr real32 pointTolerance = 0.001f;

// Each coordinate is compared for itself, so the accepted region is a square around the point, not
// a circle. A coordinate that is not a number fails the comparison and is never near anything.
bool near(PrecisePoint a, PrecisePoint b) {
    return std::fabs(a.x - b.x) <= pointTolerance && std::fabs(a.y - b.y) <= pointTolerance;
}

::testing::AssertionResult nearPoint(PrecisePoint got, PrecisePoint want) {
    if (near(got, want)) {
        return ::testing::AssertionSuccess();
    }
    // A plain bool would make EXPECT_TRUE report only that false came back; this way a failing
    // case prints both points.
    return ::testing::AssertionFailure() << "got " << got << ", want " << want;
}

// The two candidates as a set: same points, in either order.
bool samePair(const CandidatePair& a, const CandidatePair& b) {
    // Both points have to match within one pairing. A touching result P, P is therefore not taken
    // for P, Q: the straight pairing fails on the second point and the crossed one on the first.
    return (near(a.first, b.first) && near(a.second, b.second)) ||
           (near(a.first, b.second) && near(a.second, b.first));
}

// Works for any case struct with a name member. gtest takes the string as part of the test's name,
// so it may hold only letters, digits and underscores and must not occur twice in one table.
template <class Case> std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// vectorAngle

struct AngleCase {
    const char* name;
    real32 dx, dy;
    // Counter-clockwise from the positive x axis, from 0 to below 360. For (-3, -4) the slope
    // alone gives 53.1301; both signs negative add a half turn, which makes 233.1301.
    real32 degrees;
};

class VectorAngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(VectorAngleTest, GivesTheDirectionInDegrees) {
    const AngleCase& c = GetParam();
    // The difference is taken as it stands, without wrapping at 360: for the case Right an answer
    // of 360, or one just below it, fails although the direction is the same.
    EXPECT_NEAR(vectorAngle(c.dx, c.dy, piValue), c.degrees, 0.001);
}

// atan(4/3) = 53.1301 degrees, atan(3/4) = 36.8699 degrees.
INSTANTIATE_TEST_SUITE_P(
    Directions, VectorAngleTest,
    ::testing::Values(AngleCase{"FirstQuadrant", 1, 1, 45}, AngleCase{"SecondQuadrant", -1, 1, 135},
                      AngleCase{"ThirdQuadrant", -1, -1, 225},
                      AngleCase{"FourthQuadrant", 1, -1, 315}, AngleCase{"Up", 0, 1, 90},
                      AngleCase{"Down", 0, -1, 270}, AngleCase{"NoLengthIsUp", 0, 0, 90},
                      AngleCase{"Right", 0.5f, 0, 0}, AngleCase{"Left", -2, 0, 180},
                      AngleCase{"Steep", 3, 4, 53.1301f},
                      AngleCase{"SteepThird", -3, -4, 233.1301f},
                      AngleCase{"ShallowFourth", 4, -3, 323.1301f},
                      AngleCase{"ShallowSecond", -4, 3, 143.1301f}),
    caseName<AngleCase>);

// rotatePoint

struct RotateCase {
    const char* name;
    PrecisePoint point, centre;
    // Positive turns counter-clockwise, negative clockwise: (6, 5) about (5, 5) by -90 goes from
    // east of the centre to south of it, (5, 4).
    real32 degrees;
    PrecisePoint turned;
};

class RotatePointTest : public ::testing::TestWithParam<RotateCase> {};

TEST_P(RotatePointTest, TurnsCounterClockwiseAboutTheCentre) {
    const RotateCase& c = GetParam();
    EXPECT_TRUE(nearPoint(rotatePoint(c.point, c.centre, c.degrees, piValue), c.turned));
}

// A centre away from the origin shows that the offset is what gets turned: (15, 5) about (5, 5)
// has the offset (10, 0), which becomes (0, 10) and gives (5, 15). Turned about the origin it
// would land on (-5, 15).
INSTANTIATE_TEST_SUITE_P(
    Turns, RotatePointTest,
    ::testing::Values(RotateCase{"QuarterAboutOrigin", {10, 0}, {0, 0}, 90, {0, 10}},
                      RotateCase{"QuarterAboutCentre", {15, 5}, {5, 5}, 90, {5, 15}},
                      RotateCase{"Half", {6, 5}, {5, 5}, 180, {4, 5}},
                      RotateCase{"QuarterBack", {6, 5}, {5, 5}, -90, {5, 4}},
                      RotateCase{"None", {123.5f, 77.25f}, {5, 5}, 0, {123.5f, 77.25f}},
                      RotateCase{"Eighth", {101, 100}, {100, 100}, 45, {100.70711f, 100.70711f}},
                      RotateCase{"FullTurn", {300, 200}, {250, 250}, 360, {300, 200}}),
    caseName<RotateCase>);

// lineLineIntersection

struct LineLineCase {
    const char* name;
    // Two points fix each line but do not bound it. In VerticalAndOblique the first line is given
    // from y = 0 to y = 10, and the crossing expected is at y = 50.
    PrecisePoint p1, p2, q1, q2;
    bool found;
    // Left at its default where found is false; the test then asks for exact zeros instead of
    // reading it.
    PrecisePoint point;
};

// Both tests on this fixture run over the whole table, so a case added there is checked with its
// lines swapped as well.
class LineLineTest : public ::testing::TestWithParam<LineLineCase> {};

TEST_P(LineLineTest, FindsTheCrossingOnTheSheet) {
    const LineLineCase& c = GetParam();
    const Crossing got = lineLineIntersection(c.p1, c.p2, c.q1, c.q2, sheetX, sheetY);
    // Stops here on a mismatch, since the point means something different with and without a
    // crossing.
    ASSERT_EQ(got.found, c.found);
    if (c.found) {
        EXPECT_TRUE(nearPoint(got.point, c.point));
    } else {
        // No crossing is (0, 0), exactly.
        EXPECT_EQ(got.point.x, 0.0f);
        EXPECT_EQ(got.point.y, 0.0f);
    }
}

TEST_P(LineLineTest, SwappingTheLinesFindsTheSamePoint) {
    const LineLineCase& c = GetParam();
    const Crossing ab = lineLineIntersection(c.p1, c.p2, c.q1, c.q2, sheetX, sheetY);
    const Crossing ba = lineLineIntersection(c.q1, c.q2, c.p1, c.p2, sheetX, sheetY);
    ASSERT_EQ(ba.found, ab.found);
    // Needs no test of found: without a crossing both results are (0, 0) and compare as near.
    EXPECT_TRUE(nearPoint(ba.point, ab.point));
}

// (0, 0) stands for no crossing, so lines that meet exactly there count as not meeting, while
// (0.5, 0), with only one coordinate zero, is found. On the right edge x = 800 still counts and x
// = 801 does not.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineLineTest,
    ::testing::Values(
        // slopes 1 and -1 through the origin
        LineLineCase{"AtTheOriginIsNone", {-10, -10}, {10, 10}, {-10, 10}, {10, -10}, false, {}},
        // y = x - 0.5 and y = -x + 0.5
        LineLineCase{
            "NearTheOrigin", {0, -0.5f}, {1, 0.5f}, {0, 0.5f}, {1, -0.5f}, true, {0.5f, 0}},
        LineLineCase{"ParallelOblique", {0, 0}, {10, 10}, {0, 5}, {10, 15}, false, {}},
        LineLineCase{"TwoVertical", {5, 0}, {5, 10}, {7, 0}, {7, 10}, false, {}},
        LineLineCase{"TwoHorizontal", {0, 5}, {10, 5}, {0, 7}, {10, 7}, false, {}},
        LineLineCase{
            "VerticalAndHorizontal", {100, 0}, {100, 200}, {0, 50}, {300, 50}, true, {100, 50}},
        LineLineCase{
            "HorizontalAndVertical", {0, 50}, {300, 50}, {100, 0}, {100, 200}, true, {100, 50}},
        // y = x / 2
        LineLineCase{
            "VerticalAndOblique", {100, 0}, {100, 10}, {0, 0}, {200, 100}, true, {100, 50}},
        LineLineCase{
            "HorizontalAndOblique", {0, 50}, {10, 50}, {0, 0}, {200, 100}, true, {100, 50}},
        // within 0.0001 of vertical counts as vertical: x of its first point
        LineLineCase{
            "AlmostVertical", {100, 0}, {100.00005f, 10}, {0, 50}, {300, 50}, true, {100, 50}},
        // y = 2x and y = 30 - x
        LineLineCase{"TwoOblique", {0, 0}, {10, 20}, {0, 30}, {10, 20}, true, {10, 20}},
        LineLineCase{"BeyondTheLeftEdge", {-5, 0}, {-5, 10}, {0, 10}, {10, 10}, false, {}},
        LineLineCase{"BeyondTheRightEdge", {801, 0}, {801, 10}, {0, 10}, {10, 10}, false, {}},
        LineLineCase{"OnTheRightEdge", {800, 0}, {800, 10}, {0, 10}, {10, 10}, true, {800, 10}},
        LineLineCase{"BelowTheSheet", {5, 0}, {5, 10}, {0, -1}, {10, -1}, false, {}},
        LineLineCase{"AboveTheSheet", {5, 0}, {5, 10}, {0, 571}, {10, 571}, false, {}}),
    caseName<LineLineCase>);

// lineArcIntersection

struct LineArcCase {
    const char* name;
    // The direction from p1 to p2 decides the order of the candidates: the one met first comes
    // first. The same line through the centre gives (40, 50) then (60, 50), and with its points
    // exchanged (60, 50) then (40, 50).
    PrecisePoint p1, p2, centre;
    real32 radius;
    bool found;
    // A line that passes just outside still touches, and the point is then the one on the line
    // nearest the centre, not one on the circle: (50, 60.005) rather than (50, 60). The 0.005
    // between them is more than pointTolerance, so the table tells the two apart. At 0.02 outside
    // the line misses.
    PrecisePoint first, second;
};

class LineArcTest : public ::testing::TestWithParam<LineArcCase> {};

TEST_P(LineArcTest, GivesTheCandidatesInOrder) {
    const LineArcCase& c = GetParam();
    const CandidatePair got = lineArcIntersection(c.p1, c.p2, c.centre, c.radius);
    ASSERT_EQ(got.found, c.found);
    if (c.found) {
        EXPECT_TRUE(nearPoint(got.first, c.first));
        EXPECT_TRUE(nearPoint(got.second, c.second));
    }
}

// A circle of radius 10 about (50, 50); sqrt(100 - 25) = 8.660254.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineArcTest,
    ::testing::Values(
        LineArcCase{"ThroughTheCentre", {0, 50}, {100, 50}, {50, 50}, 10, true, {40, 50}, {60, 50}},
        LineArcCase{"ThroughTheCentreBackwards",
                    {100, 50},
                    {0, 50},
                    {50, 50},
                    10,
                    true,
                    {60, 50},
                    {40, 50}},
        LineArcCase{"VerticalChord",
                    {55, 0},
                    {55, 100},
                    {50, 50},
                    10,
                    true,
                    {55, 41.339746f},
                    {55, 58.660254f}},
        LineArcCase{"JustOutsideTouches",
                    {0, 60.005f},
                    {100, 60.005f},
                    {50, 50},
                    10,
                    true,
                    {50, 60.005f},
                    {50, 60.005f}},
        LineArcCase{"JustOutsideVerticalTouches",
                    {39.995f, 0},
                    {39.995f, 100},
                    {50, 50},
                    10,
                    true,
                    {39.995f, 50},
                    {39.995f, 50}},
        LineArcCase{
            "FartherOutsideMisses", {0, 60.02f}, {100, 60.02f}, {50, 50}, 10, false, {}, {}},
        LineArcCase{"FarAway", {61, 0}, {61, 100}, {50, 50}, 10, false, {}, {}}),
    caseName<LineArcCase>);

// The table would accept two candidates a little apart, since each is compared within
// pointTolerance. Here they must be equal to the last bit.
TEST(LineArcIntersection, ATouchingLineGivesOnePointTwice) {
    const CandidatePair got = lineArcIntersection({0, 60.005f}, {100, 60.005f}, {50, 50}, 10);
    ASSERT_TRUE(got.found);
    EXPECT_EQ(got.first.x, got.second.x);
    EXPECT_EQ(got.first.y, got.second.y);
}

// arcArcIntersection

struct ArcArcCase {
    const char* name;
    // The order of a and b is that of the arguments; the second test on this table exchanges them.
    Arc a, b;
    bool found;
    // For DifferentRadii the centres are 10 apart, so the chord crosses the line between them at
    // (25 - 65 + 100) / 20 = 3 from the first centre, and half of it is sqrt(25 - 9) = 4 long:
    // (103, 104) and (103, 96).
    PrecisePoint first, second;
};

class ArcArcTest : public ::testing::TestWithParam<ArcArcCase> {};

TEST_P(ArcArcTest, GivesTheCandidatesInOrder) {
    const ArcArcCase& c = GetParam();
    const CandidatePair got = arcArcIntersection(c.a, c.b, piValue);
    ASSERT_EQ(got.found, c.found);
    if (c.found) {
        EXPECT_TRUE(nearPoint(got.first, c.first));
        EXPECT_TRUE(nearPoint(got.second, c.second));
    }
}

TEST_P(ArcArcTest, SwappingTheArcsGivesTheSamePoints) {
    const ArcArcCase& c = GetParam();
    const CandidatePair ab = arcArcIntersection(c.a, c.b, piValue);
    const CandidatePair ba = arcArcIntersection(c.b, c.a, piValue);
    ASSERT_EQ(ba.found, ab.found);
    // Candidates are compared only when there are some; in which order they come after the swap is
    // left open, as the other test fixes the order for the arguments as given.
    if (ab.found) {
        EXPECT_TRUE(samePair(ab, ba)) << "swapped: " << ba.first << " " << ba.second;
    }
}

// Only centre and radius matter unless both arcs lie on one circle.
Arc circle(PrecisePoint centre, real32 radius) {
    // Start and end are the same point, due east of the centre: for (50, 50) and radius 10 it is
    // (60, 50) twice.
    return {centre, radius, {centre.x + radius, centre.y}, {centre.x + radius, centre.y}};
}

// Quarter arcs of the circle of radius 10 about (50, 50), counter-clockwise.
const Arc firstQuarter{{50, 50}, 10, {60, 50}, {50, 60}};
// Starts at (50, 60), where firstQuarter ends. On one circle there is no crossing to compute, so
// the shared end point is the answer, given as both candidates.
const Arc secondQuarter{{50, 50}, 10, {50, 60}, {40, 50}};
// Ends at (60, 50), where firstQuarter starts, so the two join the other way about from the pair
// above.
const Arc lowerHalf{{50, 50}, 10, {40, 50}, {60, 50}};
// Has neither end in common with firstQuarter, so nothing is found although centre and radius are
// the same.
const Arc thirdQuarter{{50, 50}, 10, {40, 50}, {50, 40}};

// sqrt(75) = 8.660254, sqrt(100 - 7.5^2) = 6.614378, sqrt(65) = 8.062258.
INSTANTIATE_TEST_SUITE_P(
    Arcs, ArcArcTest,
    ::testing::Values(
        ArcArcCase{"SideBySide",
                   circle({50, 50}, 10),
                   circle({60, 50}, 10),
                   true,
                   {55, 58.660254f},
                   {55, 41.339746f}},
        ArcArcCase{"SideBySideFromTheRight",
                   circle({60, 50}, 10),
                   circle({50, 50}, 10),
                   true,
                   {55, 58.660254f},
                   {55, 41.339746f}},
        ArcArcCase{"OneAboveTheOther",
                   circle({50, 50}, 10),
                   circle({50, 65}, 10),
                   true,
                   {43.385622f, 57.5f},
                   {56.614378f, 57.5f}},
        ArcArcCase{"DifferentRadii",
                   circle({100, 100}, 5),
                   circle({110, 100}, 8.0622577f),
                   true,
                   {103, 104},
                   {103, 96}},
        ArcArcCase{"TouchingOutside",
                   circle({50, 50}, 10),
                   circle({70, 50}, 10),
                   true,
                   {60, 50},
                   {60, 50}},
        ArcArcCase{"TouchingWithinTheTolerance",
                   circle({50, 50}, 10),
                   circle({70.00005f, 50}, 10),
                   true,
                   {60, 50},
                   {60, 50}},
        ArcArcCase{"TooFarApart", circle({50, 50}, 10), circle({70.01f, 50}, 10), false, {}, {}},
        ArcArcCase{
            "TouchingInside", circle({50, 50}, 20), circle({65, 50}, 5), true, {70, 50}, {70, 50}},
        ArcArcCase{"NestedIsNone", circle({50, 50}, 20), circle({55, 50}, 5), false, {}, {}},
        ArcArcCase{"ConcentricIsNone", circle({50, 50}, 20), circle({50, 50}, 5), false, {}, {}},
        ArcArcCase{"SameCircleEndToStart", firstQuarter, secondQuarter, true, {50, 60}, {50, 60}},
        ArcArcCase{"SameCircleStartToEnd", firstQuarter, lowerHalf, true, {60, 50}, {60, 50}},
        ArcArcCase{"SameCircleWithinTheTolerance",
                   firstQuarter,
                   Arc{{50.00005f, 50}, 10.00005f, {50, 60}, {40, 50}},
                   true,
                   {50, 60},
                   {50, 60}},
        ArcArcCase{"SameCircleApart", firstQuarter, thirdQuarter, false, {}, {}}),
    caseName<ArcArcCase>);

} // namespace
} // namespace quelmar
