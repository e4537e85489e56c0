// The offsets and on-element tests over tables of cases worked out by hand,
// with a second check over the same tables: reversing a segment or offsetting
// back by the opposite distance must give the same answer.

#include "geometry/offset_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace quelmar {
namespace {

// Handed to offsetCircle and offsetArc, which take pi as an argument. It is rounded to six
// decimals, so points worked out from angles can miss the hand-computed ones slightly: about 8e-6
// for a whole turn at radius 12, well inside pointTolerance.
constexpr real32 piValue = 3.141593f; // as the host sets it
// Allowed difference per coordinate. Near 200 neighbouring floats are about 0.000015 apart, so
// this leaves room for a few rounding steps and still catches a real displacement.
constexpr real32 pointTolerance = 0.0001f;

::testing::AssertionResult nearPoint(PrecisePoint got, PrecisePoint want) {
    // Each coordinate is checked by itself. A NaN makes the comparison false, so a result spoilt
    // by a division by zero fails here and cannot slip through.
    if (std::fabs(got.x - want.x) <= pointTolerance &&
        std::fabs(got.y - want.y) <= pointTolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << got.x << ", " << got.y << "), want (" << want.x << ", " << want.y << ")";
}

// GoogleTest builds the test's name from this, so the names within one table must be unique and
// hold only letters, digits and underscores. Each suite names its case type explicitly, as in
// caseName<SweepCase>.
template <class Case> std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// A positive d moves the line to the right as seen when going from start to end, a negative d to
// the left. Swapping start and end therefore swaps the side.
struct OffsetLineCase {
    const char* name;
    PrecisePoint start, end;
    real32 d;
    PrecisePoint wantStart, wantEnd;
};

class OffsetLineTest : public ::testing::TestWithParam<OffsetLineCase> {};

TEST_P(OffsetLineTest, MovesTheLineToItsRightForAPositiveDistance) {
    const OffsetLineCase& c = GetParam();
    const Segment moved = offsetLine(c.start, c.end, c.d);
    EXPECT_TRUE(nearPoint(moved.start, c.wantStart));
    EXPECT_TRUE(nearPoint(moved.end, c.wantEnd));
    // The moved line keeps its direction, so the same distance with the opposite sign must lead
    // back to the original ends.
    const Segment back = offsetLine(moved.start, moved.end, -c.d);
    EXPECT_TRUE(nearPoint(back.start, c.start));
    EXPECT_TRUE(nearPoint(back.end, c.end));
}

// The diagonal has length 50 and direction (0.6, 0.8). Its right-hand normal is (0.8, -0.6), which
// times 5 gives the shift (4, -3) for both ends.
INSTANTIATE_TEST_SUITE_P(
    Lines, OffsetLineTest,
    ::testing::Values(OffsetLineCase{"eastwardRight", {0, 0}, {100, 0}, 10, {0, -10}, {100, -10}},
                      OffsetLineCase{"eastwardLeft", {0, 0}, {100, 0}, -10, {0, 10}, {100, 10}},
                      OffsetLineCase{"northwardRight", {50, 20}, {50, 80}, 5, {55, 20}, {55, 80}},
                      OffsetLineCase{"westwardRight", {100, 40}, {20, 40}, 5, {100, 45}, {20, 45}},
                      OffsetLineCase{"diagonal", {0, 0}, {30, 40}, 5, {4, -3}, {34, 37}}),
    caseName<OffsetLineCase>);

TEST(HasNoLength, OnlyWhenTheSquaredLengthIsZero) {
    EXPECT_TRUE(hasNoLength({20, 30}, {20, 30}));
    EXPECT_FALSE(hasNoLength({20, 30}, {20, 30.001f}));
    // so short that its square is below the smallest float: no length either
    EXPECT_TRUE(hasNoLength({0, 0}, {1e-23f, 0}));
}

// Without a length there is no direction to move along, so the distance of 5 is ignored and both
// ends come back in place.
TEST(OffsetLine, LeavesALineOfNoLengthWhereItIs) {
    const Segment moved = offsetLine({20, 30}, {20, 30}, 5);
    EXPECT_TRUE(nearPoint(moved.start, {20, 30}));
    EXPECT_TRUE(nearPoint(moved.end, {20, 30}));
}

struct WithinSegmentCase {
    const char* name;
    PrecisePoint point, a, b;
    bool within;
};

class WithinSegmentTest : public ::testing::TestWithParam<WithinSegmentCase> {};

TEST_P(WithinSegmentTest, TellsWhetherThePointIsBetweenTheEnds) {
    const WithinSegmentCase& c = GetParam();
    EXPECT_EQ(withinSegment(c.point, c.a, c.b), c.within);
    // The order of the ends must not matter, though the function has to sort the point between
    // them.
    EXPECT_EQ(withinSegment(c.point, c.b, c.a), c.within) << "reversed segment";
}

// Both ends count as inside.
INSTANTIATE_TEST_SUITE_P(
    Points, WithinSegmentTest,
    ::testing::Values(WithinSegmentCase{"middle", {50, 0}, {0, 0}, {100, 0}, true},
                      WithinSegmentCase{"beyondEnd", {120, 0}, {0, 0}, {100, 0}, false},
                      WithinSegmentCase{"beforeStart", {-1, 0}, {0, 0}, {100, 0}, false},
                      WithinSegmentCase{"atStart", {0, 0}, {0, 0}, {100, 0}, true},
                      WithinSegmentCase{"atEnd", {100, 0}, {0, 0}, {100, 0}, true},
                      WithinSegmentCase{"verticalInside", {10, 40}, {10, 0}, {10, 90}, true},
                      WithinSegmentCase{"verticalAbove", {10, 95}, {10, 0}, {10, 90}, false},
                      // x within the order tolerance: ordered by y
                      WithinSegmentCase{"nearlyVertical", {10.00005f, 40}, {10, 0}, {10, 90}, true},
                      WithinSegmentCase{
                          "nearlyVerticalBelow", {10.00005f, -5}, {10, 0}, {10, 90}, false},
                      // only the order along the segment counts, not the distance from it
                      WithinSegmentCase{"besideTheLine", {50, 30}, {0, 0}, {100, 0}, true}),
    caseName<WithinSegmentCase>);

// The radius is expected without a sign. When d takes it past the centre, 20 - 30 = -10 becomes
// radius 10 with enclosing set; only a radius of zero makes exists false.
struct OffsetCircleCase {
    const char* name;
    real32 radius, d;
    bool exists, enclosing;
    real32 wantRadius;
};

class OffsetCircleTest : public ::testing::TestWithParam<OffsetCircleCase> {};

TEST_P(OffsetCircleTest, KeepsCentreAndAnglesWithTheNewRadius) {
    const OffsetCircleCase& c = GetParam();
    const PrecisePoint centre{200, 100};
    const OffsetCircle circle = offsetCircle(centre, c.radius, 90, 180, c.d, piValue);
    EXPECT_EQ(circle.exists, c.exists);
    EXPECT_EQ(circle.enclosing, c.enclosing);
    EXPECT_NEAR(circle.radius, c.wantRadius, 1e-5);
    EXPECT_TRUE(nearPoint(circle.centre, centre));
    EXPECT_EQ(circle.startDegrees, 90);
    EXPECT_EQ(circle.endDegrees, 180);
    // The angles are fixed at 90 and 180 degrees, so the start lies straight above the centre and
    // the end straight to its left. These checks also run for the circle that does not exist,
    // whose two points must fall on the centre.
    EXPECT_TRUE(nearPoint(circle.start, {200, 100 + c.wantRadius}));
    EXPECT_TRUE(nearPoint(circle.end, {200 - c.wantRadius, 100}));
}

INSTANTIATE_TEST_SUITE_P(
    Radii, OffsetCircleTest,
    ::testing::Values(OffsetCircleCase{"outer", 20, 5, true, false, 25},
                      OffsetCircleCase{"inner", 20, -5, true, false, 15},
                      OffsetCircleCase{"innerPastCentre", 20, -30, true, true, 10},
                      OffsetCircleCase{"shrunkToNothing", 20, -20, false, false, 0}),
    caseName<OffsetCircleCase>);

// Angles are in degrees. A start greater than the end means that the arc runs through zero: 300 to
// 60 covers 330 and 10 but not 180.
struct SweepCase {
    const char* name;
    real32 theta, start, end;
    bool within;
};

class WithinSweepTest : public ::testing::TestWithParam<SweepCase> {};

TEST_P(WithinSweepTest, TellsWhetherTheDirectionIsOnTheArc) {
    const SweepCase& c = GetParam();
    EXPECT_EQ(withinSweep(c.theta, c.start, c.end), c.within);
}

// The limits differ by kind of arc: a partial arc from 30 to 90 excludes both its ends, while the
// arc through zero includes its end at 60. Equal angles, or angles 360 apart such as 45 and 405,
// make a full circle that holds every direction.
INSTANTIATE_TEST_SUITE_P(
    Directions, WithinSweepTest,
    ::testing::Values(SweepCase{"inside", 45, 0, 90, true}, SweepCase{"outside", 135, 0, 90, false},
                      SweepCase{"atStartOfPartialArc", 30, 30, 90, false},
                      SweepCase{"atEndOfPartialArc", 90, 30, 90, false},
                      SweepCase{"throughZeroInside", 10, 300, 60, true},
                      SweepCase{"throughZeroInsideBelowZero", 330, 300, 60, true},
                      SweepCase{"throughZeroOutside", 180, 300, 60, false},
                      SweepCase{"throughZeroAtItsEnd", 60, 300, 60, true},
                      SweepCase{"fullCircleEqualAngles", 123, 0, 0, true},
                      SweepCase{"fullCircleWholeTurn", 0, 0, 360, true},
                      SweepCase{"fullCircleWholeTurnFromSomewhere", 10, 45, 405, true}),
    caseName<SweepCase>);

// The wanted radius and points are read only when exists is true, so rows for vanished arcs leave
// them zero or empty.
struct OffsetArcCase {
    const char* name;
    real32 startDegrees, endDegrees, gap;
    bool exists;
    real32 wantRadius;
    PrecisePoint wantStart, wantEnd;
};

class OffsetArcTest : public ::testing::TestWithParam<OffsetArcCase> {};

// An arc of radius 10 about (100, 100).
TEST_P(OffsetArcTest, MovesTheArcOutwardsByTheGapOrLetsItVanish) {
    const OffsetArcCase& c = GetParam();
    const ArcOffset arc = offsetArc({100, 100}, 10, c.startDegrees, c.endDegrees, c.gap, piValue);
    // Has to stop the test on a mismatch, since the early return below relies on the table's flag
    // and not on the result's.
    ASSERT_EQ(arc.exists, c.exists);
    if (!c.exists) {
        return;
    }
    EXPECT_NEAR(arc.radius, c.wantRadius, 1e-5f);
    EXPECT_TRUE(nearPoint(arc.start, c.wantStart));
    EXPECT_TRUE(nearPoint(arc.end, c.wantEnd));
    // An end computed from its own angle with the rounded pi could land a float step away from the
    // start and leave the circle open, hence the exact comparison in place of nearPoint.
    if (fullSweep(c.startDegrees, c.endDegrees)) {
        // A full circle stays one: its end is its start bit for bit.
        EXPECT_EQ(arc.end.x, arc.start.x);
        EXPECT_EQ(arc.end.y, arc.start.y);
    }
}

// Unlike offsetCircle, a gap past the centre makes the arc vanish: 10 - 12 gives nothing, not
// radius 2. A remainder of 0.0005 on either side of zero also counts as nothing, while 0.01 is
// still an arc.
INSTANTIATE_TEST_SUITE_P(
    Gaps, OffsetArcTest,
    ::testing::Values(
        OffsetArcCase{"outwards", 0, 90, 2, true, 12, {112, 100}, {100, 112}},
        OffsetArcCase{"inwards", 0, 90, -2, true, 8, {108, 100}, {100, 108}},
        OffsetArcCase{"throughZero", 270, 90, 5, true, 15, {100, 85}, {100, 115}},
        OffsetArcCase{"justLeft", 0, 90, -9.99f, true, 0.01f, {100.01f, 100}, {100, 100.01f}},
        OffsetArcCase{"gapEqualsRadius", 0, 90, -10, false, 0, {}, {}},
        OffsetArcCase{"withinToleranceAbove", 0, 90, -9.9995f, false, 0, {}, {}},
        OffsetArcCase{"withinToleranceBelow", 0, 90, -10.0005f, false, 0, {}, {}},
        OffsetArcCase{"pastTheCentre", 0, 90, -12, false, 0, {}, {}},
        OffsetArcCase{"fullCircleWholeTurn", 0, 360, 2, true, 12, {112, 100}, {112, 100}},
        OffsetArcCase{"fullCircleEqualAngles", 90, 90, -2, true, 8, {100, 108}, {100, 108}}),
    caseName<OffsetArcCase>);

struct OffsetRadiusCase {
    const char* name;
    real32 radius, gap, want;
};

class OffsetRadiusTest : public ::testing::TestWithParam<OffsetRadiusCase> {};

// The result keeps its sign, so 10 - 12 gives -2 and a caller can tell that the centre was passed.
TEST_P(OffsetRadiusTest, IsRadiusPlusGapOrZeroNearZero) {
    const OffsetRadiusCase& c = GetParam();
    // The margin of 0.00001 is far below the 0.0005 left in the near-zero rows, so these pass only
    // if the remainder is really set to zero.
    EXPECT_NEAR(offsetRadius(c.radius, c.gap), c.want, 1e-5f);
}

// The rows place the limit between 0.0005, which becomes 0, and 0.002, which is kept.
INSTANTIATE_TEST_SUITE_P(Radii, OffsetRadiusTest,
                         ::testing::Values(OffsetRadiusCase{"grown", 10, 2, 12},
                                           OffsetRadiusCase{"shrunk", 10, -2, 8},
                                           OffsetRadiusCase{"negative", 10, -12, -2},
                                           OffsetRadiusCase{"nearZeroAbove", 1, -0.9995f, 0},
                                           OffsetRadiusCase{"nearZeroBelow", 1, -1.0005f, 0},
                                           OffsetRadiusCase{"beyondTolerance", 1, -0.998f, 0.002f}),
                         caseName<OffsetRadiusCase>);

} // namespace
} // namespace quelmar
