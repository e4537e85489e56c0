// Curves drawn as chains of lines: the chord count of an arc, and ellipses
// and B-splines whose chains lie on the curve and stray from it by no more
// than the tolerance, worked out against the curves' own equations.

#include "geometry/curve_flattening.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <vector>

namespace quelmar {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double tolerance = 0.01;

double distanceToChain(PrecisePoint p, const std::vector<PrecisePoint>& chain) {
    double nearest = INFINITY;
    for (std::size_t i = 1; i < chain.size(); ++i) {
        const PrecisePoint a = chain[i - 1], b = chain[i];
        const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
        const double f =
            length2 == 0 ? 0
                         : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
        nearest = std::min(nearest, std::hypot(p.x - a.x - f * dx, p.y - a.y - f * dy));
    }
    return nearest;
}

// The chain lies on the curve (each point within `onCurve` of it, by the
// curve's own test) and no point of the curve, sampled finely, is further
// than the tolerance from the chain.
void expectFollows(const std::vector<PrecisePoint>& chain,
                   const std::function<PrecisePoint(double)>& curve, double from, double to,
                   const std::function<double(PrecisePoint)>& offCurve) {
    ASSERT_GE(chain.size(), 2u);
    for (const PrecisePoint p : chain) {
        EXPECT_LT(offCurve(p), 1e-9) << p.x << ", " << p.y;
    }
    constexpr int samples = 20000;
    double worst = 0;
    for (int i = 0; i <= samples; ++i) {
        worst = std::max(worst, distanceToChain(curve(from + (to - from) * i / samples), chain));
    }
    EXPECT_LE(worst, tolerance);
    // Not far more chords than needed: the worst chord uses a good share of
    // the tolerance.
    EXPECT_GT(worst, tolerance / 8);
    const PrecisePoint first = curve(from), last = curve(to);
    EXPECT_NEAR(chain.front().x, first.x, 1e-9);
    EXPECT_NEAR(chain.front().y, first.y, 1e-9);
    EXPECT_NEAR(chain.back().x, last.x, 1e-9);
    EXPECT_NEAR(chain.back().y, last.y, 1e-9);
}

struct ChordCase {
    double radius, sweep;
    int chords;
};

class ChordsWithinTest : public ::testing::TestWithParam<ChordCase> {};

TEST_P(ChordsWithinTest, IsTheFewestThatKeepEachChordWithinTheTolerance) {
    const ChordCase c = GetParam();
    const int n = ChordsWithin(c.radius, c.sweep, tolerance);
    EXPECT_EQ(n, c.chords);
    EXPECT_LE(c.radius * (1 - std::cos(c.sweep / n / 2)), tolerance);
    if (n > 1) {
        EXPECT_GT(c.radius * (1 - std::cos(c.sweep / (n - 1) / 2)), tolerance);
    }
}

// 100 (1 - cos(a / 2)) = 0.01 for a = 0.028285: 2 pi / a = 222.1 chords.
INSTANTIATE_TEST_SUITE_P(Arcs, ChordsWithinTest,
                         ::testing::Values(ChordCase{100, 2 * pi, 223}, ChordCase{100, pi / 2, 56},
                                           ChordCase{1, 2 * pi, 23},
                                           // No bigger than the tolerance: one chord.
                                           ChordCase{0.005, 2 * pi, 1}, ChordCase{100, 0, 1}));

struct EllipseCase {
    const char* name;
    EllipseCurve ellipse;
    double sweep; // what the chain must cover from ellipse.start
};

std::ostream& operator<<(std::ostream& out, const EllipseCase& c) {
    return out << c.name;
}

class FlattenEllipseTest : public ::testing::TestWithParam<EllipseCase> {};

TEST_P(FlattenEllipseTest, StaysWithinTheToleranceOfTheCurve) {
    const EllipseCurve e = GetParam().ellipse;
    const double a = std::hypot(e.major.x, e.major.y), b = a * e.ratio;
    const auto curve = [&](double t) {
        return PrecisePoint{
            e.centre.x + std::cos(t) * e.major.x + std::sin(t) * b * e.minorDirection.x,
            e.centre.y + std::cos(t) * e.major.y + std::sin(t) * b * e.minorDirection.y};
    };
    // In the ellipse's axes, (u / a)^2 + (v / b)^2 = 1.
    const auto offCurve = [&](PrecisePoint p) {
        const double dx = p.x - e.centre.x, dy = p.y - e.centre.y;
        const double u = (dx * e.major.x + dy * e.major.y) / a;
        const double v = dx * e.minorDirection.x + dy * e.minorDirection.y;
        return std::fabs((u / a) * (u / a) + (v / b) * (v / b) - 1);
    };
    expectFollows(FlattenEllipse(e, tolerance), curve, e.start, e.start + GetParam().sweep,
                  offCurve);
}

INSTANTIATE_TEST_SUITE_P(
    Ellipses, FlattenEllipseTest,
    ::testing::Values(
        EllipseCase{"whole", {{100, 50}, {50, 0}, {0, 1}, 0.5, 0, 2 * pi}, 2 * pi},
        // Major axis along (3, 4), clockwise minor axis.
        EllipseCase{"turnedQuarter", {{0, 0}, {30, 40}, {0.8, -0.6}, 0.2, 0, pi / 2}, pi / 2},
        // An end before the start runs on through the full turn.
        EllipseCase{"endBeforeStart", {{0, 0}, {20, 0}, {0, 1}, 0.9, 5, 1}, 1 - 5 + 2 * pi},
        // Ends a full turn apart, to the rounding of a file's numbers: the
        // whole ellipse, not a sliver.
        EllipseCase{"endsThatMeet", {{0, 0}, {20, 0}, {0, 1}, 0.5, pi, 3 * pi + 1e-12}, 2 * pi}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(FlattenSplineTest, AQuadraticFollowsItsParabola) {
    // Control points (0, 0), (10, 20), (20, 0) and one span: (20 t, 40 t (1 - t)).
    const SplineCurve spline{2, {0, 0, 0, 1, 1, 1}, {{0, 0}, {10, 20}, {20, 0}}, {}};
    expectFollows(
        FlattenSpline(spline, tolerance),
        [](double t) {
            return PrecisePoint{20 * t, 40 * t * (1 - t)};
        },
        0, 1, [](PrecisePoint p) { return std::fabs(40 * (p.x / 20) * (1 - p.x / 20) - p.y); });
}

TEST(FlattenSplineTest, AWeightedQuadraticIsAQuarterCircle) {
    const double w = std::sqrt(0.5);
    const SplineCurve spline{2, {0, 0, 0, 1, 1, 1}, {{10, 0}, {10, 10}, {0, 10}}, {1, w, 1}};
    expectFollows(
        FlattenSpline(spline, tolerance),
        [](double t) {
            return PrecisePoint{10 * std::cos(t), 10 * std::sin(t)};
        },
        0, pi / 2, [](PrecisePoint p) { return std::fabs(std::hypot(p.x, p.y) - 10); });
}

TEST(FlattenSplineTest, ACubicOfTwoSpansFollowsEachPiece) {
    // At the inner knot u = 1 the basis functions are 1/4, 1/2 and 1/4 of
    // the second to fourth control points: the curve passes (20, 2.5).
    const SplineCurve spline{
        3, {0, 0, 0, 0, 1, 2, 2, 2, 2}, {{0, 0}, {10, 20}, {20, -10}, {30, 10}, {40, 0}}, {}};
    const std::vector<PrecisePoint> chain = FlattenSpline(spline, tolerance);
    EXPECT_LT(distanceToChain({20, 2.5}, chain), 1e-9);
    EXPECT_NEAR(chain.back().x, 40, 1e-9);
    EXPECT_NEAR(chain.back().y, 0, 1e-9);
}

TEST(FlattenSplineTest, KnotsThatDoNotFitGiveNothing) {
    EXPECT_TRUE(
        FlattenSpline({3, {0, 0, 1, 1}, {{0, 0}, {1, 1}, {2, 0}, {3, 1}}, {}}, tolerance).empty());
    EXPECT_TRUE(FlattenSpline({3, {0, 0, 0, 1, 1, 1}, {{0, 0}, {1, 1}}, {}}, tolerance).empty());
}

TEST(SplineThroughPointsTest, PassesThroughEveryPoint) {
    const std::vector<PrecisePoint> points{{0, 0}, {10, 5}, {20, -3}, {25, 8}, {40, 0}};
    for (const int degree : {1, 2, 3}) {
        // Flattened finely, so that the chain is the curve to a micrometre.
        const std::vector<PrecisePoint> chain =
            FlattenSpline(SplineThroughPoints(points, degree), 1e-8);
        for (const PrecisePoint p : points) {
            EXPECT_LT(distanceToChain(p, chain), 1e-6) << "degree " << degree << " at " << p.x;
        }
    }
    // Two points: a line, whatever the degree asked.
    const SplineCurve line = SplineThroughPoints({{0, 0}, {4, 3}}, 3);
    EXPECT_EQ(line.degree, 1);
    EXPECT_EQ(FlattenSpline(line, tolerance).size(), 5u);
}

} // namespace
} // namespace quelmar
