// The side of a line, the sweep of an arc and the end of a line that a fillet
// cuts back, over tables of cases worked out by hand.

#include "geometry/sweep_geometry.h"

#include <gtest/gtest.h>

namespace quelmar {
namespace {

template <class Case> std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

TEST(LeftOf, TellsTheSideOfTheLine) {
    EXPECT_TRUE(leftOf({50, 50}, {60, 50}, {50, 60}));
    EXPECT_FALSE(leftOf({70, 70}, {60, 50}, {50, 60}));
    EXPECT_FALSE(leftOf({40, 70}, {60, 50}, {50, 60})) << "on the line is not left of it";
    EXPECT_TRUE(leftOf({0, 1}, {0, 0}, {1, 0}));
    EXPECT_FALSE(leftOf({0, 1}, {1, 0}, {0, 0}));
}

TEST(SweepDegrees, RunsCounterClockwiseThroughZeroWhenNeeded) {
    EXPECT_EQ(sweepDegrees(30, 120), 90);
    EXPECT_EQ(sweepDegrees(120, 30), 270);
    EXPECT_EQ(sweepDegrees(300, 30), 90);
    EXPECT_EQ(sweepDegrees(0, 180), 180);
    EXPECT_EQ(sweepDegrees(180, 0), 180);
    EXPECT_EQ(sweepDegrees(45, 45), 0);
}

struct TruncateCase {
    const char* name;
    real32 a1, a2, startTheta, endTheta;
    LineEnd want;
};

class EndToTruncateTest : public ::testing::TestWithParam<TruncateCase> {};

TEST_P(EndToTruncateTest, ChoosesTheEndNearerTheSweep) {
    const TruncateCase& c = GetParam();
    EXPECT_EQ(endToTruncate(c.a1, c.a2, c.startTheta, c.endTheta), c.want);
}

constexpr LineEnd start = LineEnd::start;
constexpr LineEnd end = LineEnd::end;

INSTANTIATE_TEST_SUITE_P(
    Ends, EndToTruncateTest,
    ::testing::Values(TruncateCase{"startInside", 0, 90, 45, 200, start},
                      TruncateCase{"endInside", 0, 90, 200, 45, end},
                      TruncateCase{"startOnTheSweepsEnd", 0, 90, 90, 200, start},
                      TruncateCase{"bothInsideTakesTheStart", 0, 90, 30, 60, start},
                      TruncateCase{"throughZeroStartInside", 300, 30, 10, 200, start},
                      TruncateCase{"throughZeroEndInside", 300, 30, 200, 330, end},
                      // sorted 0 90 100 350: 100 follows the end angle by 10, 350 precedes the
                      // start angle (wrapping) by a difference of 350
                      TruncateCase{"nextAfterTheSweep", 0, 90, 100, 350, start},
                      // sorted 0 90 95 180: 95 follows by 5, 180 precedes by 180
                      TruncateCase{"nextAfterTheSweepIsTheEnd", 0, 90, 180, 95, end},
                      // sorted 90 100 200 250: 250 follows by 50, 90 precedes by 10
                      TruncateCase{"nextBeforeTheSweep", 100, 200, 250, 90, end},
                      TruncateCase{"nextBeforeTheSweepIsTheStart", 100, 200, 90, 250, start},
                      // sorted 50 100 200 250: both by 50, the one before the sweep is taken
                      TruncateCase{"equalDifferences", 100, 200, 250, 50, end},
                      // sorted 30 100 200 300: the start angle last, the end angle first by
                      // wrapping; 100 follows the end by 70, 200 precedes the start by 100
                      TruncateCase{"wrapsFromTheLastPosition", 300, 30, 100, 200, start},
                      TruncateCase{"wrapsFromTheLastPositionToTheEnd", 300, 30, 200, 100, end},
                      // 200.00005 stays before 200 in the sort, so the end angle does not
                      // follow the start angle: the start is cut back, although the line's
                      // end lies just past the sweep
                      TruncateCase{"tolerancePartsTheSweepsEnds", 100, 200, 50, 200.00005f, start}),
    caseName<TruncateCase>);

} // namespace
} // namespace quelmar
