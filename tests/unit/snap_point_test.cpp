// The object snaps over a small drawing: each snap where it finds its point,
// where it finds none (a circle has no ends, a crossing off an arc's sweep, a
// tangent from inside the circle, a hidden level, the edge of the radius).

#include "geometry/snap_point.h"
#include "state/attribute_word.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

namespace quelmar {
namespace {

constexpr double snapReach = 16;

// A horizontal and an upright line crossing at (150,100); a circle about
// (300,300) of radius 40; a quarter arc about (400,300) of radius 50 from 0 to
// 90 degrees, crossed by the upright line x = 420 at y = 345.8258 (and, off
// its sweep, at 254.1742); a line y = 290 that meets the arc's circle just
// past the arc's end at (448.9898,290); a line on level 2, which is switched off.
class SnapDrawing {
public:
    SnapDrawing() {
        c.entities = EntityTable(60);
        c.levelOn = Table<int16>::vector(15);
        c.levelOn.fill(1);
        c.levelOn(2) = 0;
        c.cursorLimitX = 800;
        c.cursorLimitY = 570;
        c.piValue = std::numbers::pi_v<real32>;
        addLine({100, 100}, {220, 100});
        addLine({150, 40}, {150, 200});
        addArc({300, 300}, 40, 0, 0, 2);
        addArc({400, 300}, 50, 0, 90, 4);
        addLine({420, 220}, {420, 400});
        addLine({430, 290}, {470, 290});
        addLine({600, 100}, {700, 100}, 2);
        c.entityCount = static_cast<int16>(next);
    }

    CommonBlock c;

private:
    void setPoints(int row, Point a, Point b) {
        c.entities.setReal(row, 2, a.x);
        c.entities.setReal(row, 3, a.y);
        c.entities.setReal(row, 4, b.x);
        c.entities.setReal(row, 5, b.y);
    }
    void addLine(Point a, Point b, int level = 1) {
        c.entities.setWord(next, 1, packAttributes({1, level, 1, 1, 0, 1}));
        setPoints(next++, a, b);
    }
    void addArc(Point centre, real32 radius, double from, double to, int entityClass) {
        const auto on = [&](double degrees) {
            const double a = degrees * std::numbers::pi / 180.0;
            return Point{static_cast<real32>(centre.x + radius * std::cos(a)),
                         static_cast<real32>(centre.y + radius * std::sin(a))};
        };
        c.entities.setWord(next, 1, packAttributes({entityClass, 1, 1, 1, 0, 2}));
        setPoints(next, on(from), on(to));
        c.entities.setWord(next + 1, 1,
                           packAngleWord(static_cast<float>(from), static_cast<float>(to)));
        setPoints(next + 1, centre, on(from));
        next += 2;
    }
    int next = firstDrawingRow;
};

struct SnapCase {
    const char* name;
    SnapKind kind;
    PrecisePoint cursor;
    PrecisePoint last;
    std::optional<PrecisePoint> expected;
};

class SnapPointTest : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SnapPointTest, FindsThePointOrNone) {
    static const SnapDrawing drawing;
    const SnapCase& k = GetParam();
    const std::optional<SnapFound> found = findSnap(
        drawing.c, {.kind = k.kind, .cursor = k.cursor, .radius = snapReach, .last = k.last});
    ASSERT_EQ(found.has_value(), k.expected.has_value());
    if (k.expected) {
        EXPECT_NEAR(found->point.x, k.expected->x, 1e-4);
        EXPECT_NEAR(found->point.y, k.expected->y, 1e-4);
        EXPECT_LT(found->distance, snapReach);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Snaps, SnapPointTest,
    ::testing::Values(
        SnapCase{"EndOfLine", SnapKind::end, {102, 101}, {}, PrecisePoint{100, 100}},
        SnapCase{"CircleHasNoEnds", SnapKind::end, {341, 300}, {}, std::nullopt},
        SnapCase{"EndAtTheRadiusIsNotTaken", SnapKind::end, {116, 100}, {}, std::nullopt},
        SnapCase{"EndOfArc", SnapKind::end, {448, 303}, {}, PrecisePoint{450, 300}},
        SnapCase{"MiddleOfLine", SnapKind::middle, {158, 103}, {}, PrecisePoint{160, 100}},
        SnapCase{"MiddleOfArcsSweep",
                 SnapKind::middle,
                 {433, 333},
                 {},
                 PrecisePoint{435.35534, 335.35534}},
        SnapCase{"CentreFromTheRim", SnapKind::centre, {338, 302}, {}, PrecisePoint{300, 300}},
        SnapCase{"CentreFromItself", SnapKind::centre, {301, 299}, {}, PrecisePoint{300, 300}},
        SnapCase{"CrossingOfLines", SnapKind::crossing, {152, 103}, {}, PrecisePoint{150, 100}},
        SnapCase{"CrossingOfLineAndArc",
                 SnapKind::crossing,
                 {418, 343},
                 {},
                 PrecisePoint{420, 345.82576}},
        SnapCase{"CrossingOffTheArcsSweep", SnapKind::crossing, {449, 292}, {}, std::nullopt},
        SnapCase{"PerpendicularToLine",
                 SnapKind::perpendicular,
                 {168, 103},
                 {170, 150},
                 PrecisePoint{170, 100}},
        SnapCase{"PerpendicularToCircle",
                 SnapKind::perpendicular,
                 {302, 338},
                 {300, 400},
                 PrecisePoint{300, 340}},
        SnapCase{"TangentToCircle",
                 SnapKind::tangent,
                 {335, 318},
                 {300, 400},
                 PrecisePoint{336.66061, 316}},
        SnapCase{"TangentFromInside", SnapKind::tangent, {335, 318}, {300, 310}, std::nullopt},
        SnapCase{"NearestOnLine", SnapKind::nearest, {190, 97}, {}, PrecisePoint{190, 100}},
        SnapCase{
            "NearestOnArc", SnapKind::nearest, {437, 330}, {}, PrecisePoint{438.83779, 331.49010}},
        SnapCase{"HiddenLevel", SnapKind::end, {601, 100}, {}, std::nullopt}),
    [](const ::testing::TestParamInfo<SnapCase>& param) { return param.param.name; });

// The tangent point's radius is at right angles to the line from the last point.
TEST(SnapPointTangent, RadiusIsPerpendicularToTheLineFromTheLastPoint) {
    const SnapDrawing drawing;
    const PrecisePoint last{210, 420};
    const std::optional<SnapFound> found = findSnap(
        drawing.c,
        {.kind = SnapKind::tangent, .cursor = {324, 330}, .radius = snapReach, .last = last});
    ASSERT_TRUE(found.has_value());
    const PrecisePoint p = found->point;
    const double dot = (p.x - 300) * (p.x - last.x) + (p.y - 300) * (p.y - last.y);
    EXPECT_NEAR(dot / std::hypot(p.x - last.x, p.y - last.y), 0, 1e-4);
    EXPECT_NEAR(std::hypot(p.x - 300, p.y - 300), 40, 1e-4);
}

} // namespace
} // namespace quelmar
