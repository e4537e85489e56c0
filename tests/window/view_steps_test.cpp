// The window's own view changes: held within the engine's range, the wheel's
// steps undone exactly, and the whole sheet.

#include "platform/host/installation.h"
#include "platform/window/view_steps.h"
#include "state/point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace quelmar {

// Googletest finds this by argument-dependent lookup when a comparison fails, which is why it
// stands outside the unnamed namespace.
void PrintTo(const EngineWindow& w, std::ostream* out) {
    *out << "{" << w.xMin << ", " << w.yMin << ", " << w.xMax << ", " << w.yMax << "}";
}

namespace {

// The corners go in as doubles and come back as whole units. A window that fits is moved with its
// size kept: 10000 to 40000 goes left by 7233 and becomes 2767 to 32767. One wider than the range
// is cut on both sides.
struct RangeCase {
    const char* name;
    double xMin, yMin, xMax, yMax;
    EngineWindow held;
};

class HeldInRange : public testing::TestWithParam<RangeCase> {};

TEST_P(HeldInRange, MovedBackOrCutToTheRange) {
    const RangeCase& c = GetParam();
    EXPECT_EQ(withinEngineRange(c.xMin, c.yMin, c.xMax, c.yMax), c.held);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, HeldInRange,
    testing::Values(RangeCase{"Inside", -100, 0, 32000.4, 22800, {-100, 0, 32000, 22800}},
                    RangeCase{"PastTheRight", 10000, 0, 40000, 100, {2767, 0, 32767, 100}},
                    RangeCase{"PastTheBottom", 0, -40000, 10, -20000, {0, -32768, 10, -12768}},
                    RangeCase{"WiderThanTheRange", -40000, -1, 40000, 1, {-32768, -1, 32767, 1}}),
    [](const testing::TestParamInfo<RangeCase>& tested) { return tested.param.name; });

constexpr EngineWindow sheet{0, 0, 32000, 22800};

struct PointCase {
    const char* name;
    double x, y;
};

class WheelSteps : public testing::TestWithParam<PointCase> {};

TEST_P(WheelSteps, OneStepOutUndoesOneStepInExactlyAndTheOtherWayRound) {
    const PointCase& p = GetParam();
    WheelZoom wheel;
    const auto in = wheel.step(sheet, p.x, p.y, true);
    ASSERT_TRUE(in);
    // 32000 / 1.41421 is about 22627.4; both edges are rounded to whole units, hence the
    // tolerance.
    EXPECT_NEAR(in->xMax - in->xMin, 32000 / std::sqrt(2.0), 1.5);
    EXPECT_EQ(wheel.step(*in, p.x, p.y, false), sheet);
    // About the centre the right edge would come to 16000 + 16000 * 1.41421, about 38627, past
    // 32767. The window is therefore held elsewhere, and shrinking it about the same point would
    // not give the sheet back; the step in has to restore it.
    const auto out = wheel.step(sheet, p.x, p.y, false);
    ASSERT_TRUE(out);
    EXPECT_EQ(wheel.step(*out, p.x, p.y, true), sheet);
}

TEST_P(WheelSteps, StepsInThenAsManyOutComeBackToTheStart) {
    const PointCase& p = GetParam();
    WheelZoom wheel;
    EngineWindow w = sheet;
    for (int i = 0; i < 5; ++i) {
        // value() throws when a step is refused, which fails the test instead of comparing a stale
        // window.
        w = wheel.step(w, p.x, p.y, true).value();
    }
    for (int i = 0; i < 5; ++i) {
        w = wheel.step(w, p.x, p.y, false).value();
    }
    EXPECT_EQ(w, sheet);
}

TEST_P(WheelSteps, ThePointStaysWhereItIsInTheWindow) {
    const PointCase& p = GetParam();
    WheelZoom wheel;
    const EngineWindow in = wheel.step(sheet, p.x, p.y, true).value();
    // The point's place as a fraction of the width. For OutsideTheWindow it is -5000 / 32000 =
    // -0.15625, so the rule holds for points beyond the edges too.
    const double before = (p.x - sheet.xMin) / (sheet.xMax - sheet.xMin);
    const double after = (p.x - in.xMin) / (in.xMax - in.xMin);
    EXPECT_NEAR(after, before, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Points, WheelSteps,
                         testing::Values(PointCase{"Centre", 16000, 11400},
                                         PointCase{"LowerLeft", 1234.5, 77.25},
                                         PointCase{"OddPlace", 31111, 20001},
                                         PointCase{"OutsideTheWindow", -5000, 30000}),
                         [](const testing::TestParamInfo<PointCase>& tested) {
                             return tested.param.name;
                         });

TEST(WheelZoom, AfterAnotherChangeOfTheViewAStepOutZoomsAboutThePoint) {
    WheelZoom wheel;
    const EngineWindow in = wheel.step(sheet, 16000, 11400, true).value();
    // Moved by 100 units, the window is no longer the one the wheel produced, so the step out must
    // not jump back to the sheet. The casts are needed because int16 sums are ints, which braces
    // would refuse to narrow.
    const EngineWindow moved{static_cast<int16>(in.xMin + 100), in.yMin,
                             static_cast<int16>(in.xMax + 100), in.yMax};
    const EngineWindow out = wheel.step(moved, 16000, 11400, false).value();
    EXPECT_NE(out, sheet);
    EXPECT_NEAR(out.xMax - out.xMin, 32000, 3);
}

TEST(WheelZoom, OutPastTheRangeShowsAllOfItAndThenNothingMore) {
    WheelZoom wheel;
    EngineWindow w = sheet;
    for (int i = 0; i < 3; ++i) {
        // The width goes from 32000 to about 45255 and 64000; the third step would pass the 65535
        // units of the range and is cut.
        w = wheel.step(w, 30000, 20000, false).value();
    }
    EXPECT_GE(w.xMin, engineLow);
    EXPECT_LE(w.xMax, engineHigh);
    // An empty result means that nothing more can be shown, and it is what ends the loop.
    while (const auto next = wheel.step(w, 30000, 20000, false)) {
        w = *next;
    }
    EXPECT_EQ(w, (EngineWindow{-32768, -32768, 32767, 32767}));
}

TEST(WheelZoom, InStopsBeforeTheWindowGetsTooSmall) {
    WheelZoom wheel;
    EngineWindow w = sheet;
    int steps = 0;
    while (const auto next = wheel.step(w, 100, 100, true)) {
        w = *next;
        ++steps;
    }
    // Ten steps divide the height by 32, to about 712 units. Sixteen leave about 89, and a
    // seventeenth would leave about 63, below the 64 checked next.
    EXPECT_GT(steps, 10);
    EXPECT_GE(w.yMax - w.yMin, 64);
}

struct DigitCase {
    const char* name;
    char digit;
    EngineWindow from, to;
};

class HostDigits : public testing::TestWithParam<DigitCase> {};

TEST_P(HostDigits, MoveTheViewHeldInTheRange) {
    EngineWindow w = GetParam().from;
    // True means that the key is a view key, even when the view cannot change, as in
    // PanRightAtTheEdge and InNoSmallerThanItGoes.
    EXPECT_TRUE(hostWindowOfDigitKey(GetParam().digit, w));
    EXPECT_EQ(w, GetParam().to);
}

// Key 7 halves the window about its centre. Key 1 makes it 1.5 times as large: 32000 becomes
// 48000, from -8000 to 40000, which is then moved left by 7233 to end at 32767.
INSTANTIATE_TEST_SUITE_P(
    Keys, HostDigits,
    testing::Values(
        DigitCase{"InAsInACommand", '7', sheet, {8000, 5700, 24000, 17100}},
        DigitCase{"OutNearTheEdge", '1', sheet, {-15233, -5700, 32767, 28500}},
        DigitCase{
            "PanUpAsFarAsTheRangeGoes", '8', {0, 20000, 1000, 30000}, {0, 22767, 1000, 32767}},
        DigitCase{"PanRightAtTheEdge", '6', {30000, 0, 32767, 100}, {30000, 0, 32767, 100}},
        DigitCase{"InNoSmallerThanItGoes", '7', {0, 0, 100, 100}, {0, 0, 100, 100}}),
    [](const testing::TestParamInfo<DigitCase>& tested) { return tested.param.name; });

TEST(HostDigits, OtherCharactersMoveNoView) {
    EngineWindow w = sheet;
    EXPECT_FALSE(hostWindowOfDigitKey('x', w));
    EXPECT_FALSE(hostWindowOfDigitKey('5', w));
    EXPECT_EQ(w, sheet);
}

TEST(WholeSheet, TheSheetWithAMarginOnEachSide) {
    CommonBlock c = newInstallationBlock();
    c.sheetMinX = 100;
    c.sheetMinY = -50;
    c.sheetMaxX = 500;
    c.sheetMaxY = 350;
    const EngineWindow w = wholeSheetWindow(c);
    const double scale = c.engineScale;
    EXPECT_LT(w.xMin, c.sheetMinX * scale);
    EXPECT_LT(w.yMin, c.sheetMinY * scale);
    EXPECT_GT(w.xMax, c.sheetMaxX * scale);
    EXPECT_GT(w.yMax, c.sheetMaxY * scale);
    // The margin is a fortieth of the sheet's width: 400 wide here, so 10 times the scale on the
    // right. The 1 allows for rounding.
    EXPECT_NEAR(w.xMax - c.sheetMaxX * scale, (c.sheetMaxX - c.sheetMinX) * scale / 40, 1);
}

TEST(WholeSheet, ANewInstallationsSheetWithItsMarginLiesWithinTheRange) {
    const CommonBlock c = newInstallationBlock();
    // Had the range moved or cut the larger window, the margins on opposite sides would differ.
    const EngineWindow paper = sheetWindow(c), whole = wholeSheetWindow(c);
    // Held nowhere: the margins are alike on both sides.
    EXPECT_EQ(paper.xMin - whole.xMin, whole.xMax - paper.xMax);
    EXPECT_EQ(paper.yMin - whole.yMin, whole.yMax - paper.yMax);
    EXPECT_GT(paper.xMin - whole.xMin, 0);
    EXPECT_EQ(paper, startWindow(c));
}

} // namespace
} // namespace quelmar
