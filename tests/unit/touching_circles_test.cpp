// The circles that CIRCLR draws and offers: the circle through three points
// and the circles of a radius touching two elements, over tables of cases
// worked out by hand. Every touching circle found must touch both elements:
// its centre lies at the radius from each touch point, and each touch point on
// its element.

#include "commands/circle/circle_command.h"
#include "geometry/touching_circles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace quelmar {
namespace {

constexpr real32 piValue = 3.141593f; // as the host sets it
constexpr double sheetX = 800, sheetY = 570;
constexpr double tolerance = 0.0001;

bool near(PrecisePoint a, PrecisePoint b) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

struct ThreePointsCase {
    std::string name;
    PrecisePoint a, b, c;
    bool found;
    PrecisePoint centre;
    double radius;
};

class CircleThroughTest : public ::testing::TestWithParam<ThreePointsCase> {};

TEST_P(CircleThroughTest, GivesTheCentreAndRadiusOrNoneForPointsInLine) {
    const ThreePointsCase& t = GetParam();
    // Whatever order the points come in, the circle is the same.
    for (const auto& [p, q, r] :
         {std::tuple{t.a, t.b, t.c}, std::tuple{t.c, t.a, t.b}, std::tuple{t.b, t.c, t.a}}) {
        const std::optional<Arc> circle = circleThrough(p, q, r);
        ASSERT_EQ(circle.has_value(), t.found);
        if (t.found) {
            EXPECT_TRUE(near(circle->centre, t.centre));
            EXPECT_NEAR(circle->radius, t.radius, tolerance);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Points, CircleThroughTest,
    ::testing::Values(
        ThreePointsCase{"rightAngle", {0, 0}, {60, 0}, {0, 80}, true, {30, 40}, 50},
        ThreePointsCase{"farFromOrigin", {700, 500}, {720, 520}, {740, 500}, true, {720, 500}, 20},
        ThreePointsCase{"smallAndTight",
                        {100, 100},
                        {100.002, 100},
                        {100, 100.002},
                        true,
                        {100.001, 100.001},
                        std::sqrt(2.0) * 0.001},
        ThreePointsCase{"inLine", {10, 10}, {20, 20}, {40, 40}, false, {}, 0},
        ThreePointsCase{"nearlyInLine", {0, 0}, {100, 0.00001}, {200, 0}, false, {}, 0},
        ThreePointsCase{"twoTheSame", {10, 10}, {10, 10}, {40, 20}, false, {}, 0},
        ThreePointsCase{"allTheSame", {5, 5}, {5, 5}, {5, 5}, false, {}, 0}),
    [](const auto& param) { return param.param.name; });

TEST(OnRadiusTest, KeepsAPointGivenAtTheRadiusExactly) {
    // An end straight below the centre, where a turn by 270 degrees through
    // the host's pi would leave the x 0.00002 off.
    const PrecisePoint end = onRadius({170, 190}, {170, 170}, 20);
    EXPECT_EQ(end.x, 170);
    EXPECT_EQ(end.y, 170);
    const PrecisePoint far = onRadius({0, 0}, {30, 40}, 10);
    EXPECT_TRUE(near(far, {6, 8}));
}

// A touching circle found touches both elements.
void expectTouches(const TouchingCircle& t, double radius) {
    ASSERT_TRUE(t.touchesBoth());
    EXPECT_NEAR(distanceBetween(t.centre, *t.touchFirst), radius, 0.001);
    EXPECT_NEAR(distanceBetween(t.centre, *t.touchSecond), radius, 0.001);
}

std::vector<PrecisePoint> touchingCentres(const std::vector<TouchingCircle>& tries, double radius) {
    std::vector<PrecisePoint> centres;
    for (const TouchingCircle& t : tries) {
        if (t.touchesBoth()) {
            expectTouches(t, radius);
            centres.push_back(t.centre);
        }
    }
    return centres;
}

std::vector<TouchingCircle> flattened(const std::vector<TouchingPair>& pairs) {
    std::vector<TouchingCircle> tries;
    for (const TouchingPair& p : pairs) {
        tries.insert(tries.end(), p.tries.begin(), p.tries.end());
    }
    return tries;
}

bool holds(const std::vector<PrecisePoint>& centres, PrecisePoint wanted) {
    return std::any_of(centres.begin(), centres.end(),
                       [wanted](PrecisePoint m) { return near(m, wanted); });
}

struct LinesCase {
    std::string name;
    Segment first, second;
    double radius;
    std::vector<PrecisePoint> centres;
};

class LineLineTouchingsTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(LineLineTouchingsTest, FindsEveryCircleTouchingBothSegments) {
    const LinesCase& t = GetParam();
    const std::vector<PrecisePoint> centres =
        touchingCentres(lineLineTouchings(t.first, t.second, t.radius, sheetX, sheetY), t.radius);
    EXPECT_EQ(centres.size(), t.centres.size());
    for (const PrecisePoint m : t.centres) {
        EXPECT_TRUE(holds(centres, m)) << m.x << ", " << m.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineLineTouchingsTest,
    ::testing::Values(
        LinesCase{"crossing",
                  {{50, 100}, {150, 100}},
                  {{100, 50}, {100, 150}},
                  5,
                  {{105, 95}, {95, 95}, {105, 105}, {95, 105}}},
        // An L whose lines end at the corner: only the circle inside it
        // touches both segments themselves.
        LinesCase{"cornerOfAnL", {{50, 100}, {100, 100}}, {{100, 100}, {100, 50}}, 10, {{90, 90}}},
        LinesCase{
            "radiusBeyondTheSegments", {{50, 100}, {100, 100}}, {{100, 100}, {100, 50}}, 60, {}},
        LinesCase{"parallel", {{20, 200}, {80, 200}}, {{20, 230}, {80, 230}}, 15, {}},
        LinesCase{"noLength", {{20, 200}, {20, 200}}, {{100, 50}, {100, 150}}, 5, {}}),
    [](const auto& param) { return param.param.name; });

ArcElement circleAbout(PrecisePoint centre, double radius) {
    const PrecisePoint east{centre.x + radius, centre.y};
    return {{centre, radius, east, east}, 0, 360};
}

TEST(ArcLineTouchingsTest, ALineClearOfACircleByLessThanTwiceTheRadiusGivesTwo) {
    const std::vector<PrecisePoint> centres =
        touchingCentres(flattened(arcLineTouchings(circleAbout({200, 200}, 20),
                                                   {{150, 175}, {250, 175}}, 10, piValue)),
                        10);
    const double dx = std::sqrt(30.0 * 30.0 - 15.0 * 15.0);
    ASSERT_EQ(centres.size(), 2u);
    EXPECT_TRUE(holds(centres, {200 - dx, 185}));
    EXPECT_TRUE(holds(centres, {200 + dx, 185}));
}

TEST(ArcLineTouchingsTest, ATouchOutsideAnArcsSweepIsNone) {
    // The upper half of the circle only: the two circles above the line below
    // it touch the circle at its lower half, which the arc does not hold.
    ArcElement upperHalf = circleAbout({200, 200}, 20);
    upperHalf.endDegrees = 180;
    upperHalf.circle.end = {180, 200};
    EXPECT_TRUE(
        touchingCentres(
            flattened(arcLineTouchings(upperHalf, {{150, 175}, {250, 175}}, 10, piValue)), 10)
            .empty());
}

TEST(ArcArcTouchingsTest, TwoCirclesApartGiveTheTwoCirclesOutsideBoth) {
    // Circles of radius 10 about (100, 100) and (130, 100), touching radius
    // 10: the outer offset circles (r = 20) meet at x = 115,
    // y = 100 -+ sqrt(400 - 225); the inner ones have radius 0 and are none.
    const std::vector<PrecisePoint> centres =
        touchingCentres(flattened(arcArcTouchings(circleAbout({100, 100}, 10),
                                                  circleAbout({130, 100}, 10), 10, piValue)),
                        10);
    const double dy = std::sqrt(400.0 - 225.0);
    ASSERT_EQ(centres.size(), 2u);
    EXPECT_TRUE(holds(centres, {115, 100 + dy}));
    EXPECT_TRUE(holds(centres, {115, 100 - dy}));
}

} // namespace
} // namespace quelmar
