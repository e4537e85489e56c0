#include "commands/dxf/entity_style.h"
#include "commands/dxf/import_scan.h"

#include <gtest/gtest.h>

namespace quelmar {
namespace {

// Three named layers beside numbered layers 2 and 4: the most used names take
// the free levels from 2 up, passing over those the numbers take.
TEST(LayerLevels, MostUsedNamesTakeTheFreeLevels) {
    LayerCounts counts;
    counts.named = {{"WALLS", 5}, {"DOORS", 9}, {"NOTES", 2}};
    counts.numbered[2] = true;
    counts.numbered[4] = true;
    const LayerLevels levels = ChooseLayerLevels(counts);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].name, "DOORS");
    EXPECT_EQ(levels[0].level, 3);
    EXPECT_EQ(levels[1].name, "WALLS");
    EXPECT_EQ(levels[1].level, 5);
    EXPECT_EQ(levels[2].name, "NOTES");
    EXPECT_EQ(levels[2].level, 6);
}

// Beyond the fourteen levels 2 to 15 the least used names stay level 1.
TEST(LayerLevels, NamesBeyondTheLevelsStayLevelOne) {
    LayerCounts counts;
    for (int n = 0; n < 20; ++n) {
        counts.named.emplace("L" + std::to_string(100 + n), 100 - n);
    }
    const LayerLevels levels = ChooseLayerLevels(counts);
    ASSERT_EQ(levels.size(), 14u);
    EXPECT_EQ(levels.back().name, "L113");
    EXPECT_EQ(levels.back().level, 15);
    EXPECT_EQ(LevelOfLayerName("L119", levels), 1);
}

struct StyleCase {
    const char* layer;
    int level; // with WALLS at level 7
    int defaultLevel;
};
class LayerStyle : public testing::TestWithParam<StyleCase> {};
TEST_P(LayerStyle, GroupEightGivesTheLevel) {
    const LayerLevels layers{{"WALLS", 7}};
    EntityStyle named, plain;
    ApplyStyleGroup(8, GetParam().layer, named, layers);
    ApplyStyleGroup(8, GetParam().layer, plain, {});
    EXPECT_EQ(named.level, GetParam().level);
    EXPECT_EQ(plain.level, GetParam().defaultLevel);
}
INSTANTIATE_TEST_SUITE_P(Layers, LayerStyle,
                         testing::Values(StyleCase{"WALLS", 7, 1}, StyleCase{"12", 12, 12},
                                         StyleCase{"DOORS", 1, 1}, StyleCase{"0", 1, 1}));

} // namespace
} // namespace quelmar
