// The one table of the pens' colours: a DXF colour number read as the pen
// nearest its look, and each pen written as the colour number it came from.

#include "state/pen_colours.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quelmar {
namespace {

struct ColourCase {
    const char* name;
    int colour;
    std::optional<int> pen;
};

class PenOfDxfColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(PenOfDxfColourTest, GivesThePenNearestInLook) {
    EXPECT_EQ(penOfDxfColour(GetParam().colour), GetParam().pen);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, PenOfDxfColourTest,
    ::testing::Values(
        ColourCase{"red", 1, 4}, ColourCase{"yellow", 2, 6}, ColourCase{"green", 3, 2},
        ColourCase{"cyan", 4, 3}, ColourCase{"blue", 5, 1}, ColourCase{"magenta", 6, 5},
        ColourCase{"white", 7, 7}, ColourCase{"grey", 8, 8}, ColourCase{"lightGrey", 9, 8},
        // By hue, 15 degrees a step of ten numbers from red at 10; halfway
        // between two pens goes to the later one.
        ColourCase{"firstRed", 10, 4}, ColourCase{"redAt15Degrees", 29, 4},
        ColourCase{"orangeAt30Degrees", 30, 6}, ColourCase{"yellowShade", 55, 6},
        ColourCase{"chartreuseAt90Degrees", 70, 2}, ColourCase{"darkGreen", 96, 2},
        ColourCase{"springGreenAt150Degrees", 110, 3}, ColourCase{"cyanShade", 149, 3},
        ColourCase{"azureAt210Degrees", 150, 1}, ColourCase{"darkBlue", 178, 1},
        ColourCase{"violetAt270Degrees", 190, 5}, ColourCase{"magentaShade", 229, 5},
        ColourCase{"roseAt330Degrees", 230, 4}, ColourCase{"lastRed", 249, 4},
        ColourCase{"darkestGrey", 250, 8}, ColourCase{"lightestGrey", 254, 8},
        ColourCase{"brightWhite", 255, 7},
        // No colour of its own: the pen stays as the layer gave it.
        ColourCase{"byBlock", 0, std::nullopt}, ColourCase{"byLayer", 256, std::nullopt},
        ColourCase{"beyond", 257, std::nullopt}, ColourCase{"negative", -3, std::nullopt}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(DxfColourOfPenTest, EachPenGoesOutAsTheColourItComesInFrom) {
    for (int pen = 1; pen <= lastPen; ++pen) {
        const int colour = dxfColourOfPen(pen);
        EXPECT_GE(colour, 1) << pen;
        EXPECT_LE(colour, lastPen) << pen;
        EXPECT_EQ(penOfDxfColour(colour), pen) << pen;
    }
    EXPECT_EQ(dxfColourOfPen(6), 2);
    EXPECT_EQ(dxfColourOfPen(0), dxfColourOfPen(1));
    EXPECT_EQ(dxfColourOfPen(9), dxfColourOfPen(1));
}

} // namespace
} // namespace quelmar
