// The command menu's entries, however many there are, lie whole inside the
// menu panel and the window, none over another: a menu too long for one
// column of readable entries takes more columns.

#include "platform/window/screen_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace quelmar {
namespace {

struct MenuCase {
    const char* name;
    int width, height;
    std::size_t entries;
    int columns;
};

class MenuLayoutTest : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuLayoutTest, EveryEntryLiesInThePanelAndNoneOverAnother) {
    const MenuCase& c = GetParam();
    const ScreenLayout l = layoutScreen(c.width, c.height, c.entries);
    EXPECT_EQ(l.menuColumns, c.columns);
    EXPECT_GE(l.menuEntryHeight, 16);
    for (std::size_t i = 0; i < c.entries; ++i) {
        const PixelRect e = l.menuEntry(i);
        EXPECT_GE(e.x, l.menuPanel.x) << i;
        EXPECT_LE(e.x + e.w, l.menuPanel.x + l.menuPanel.w) << i;
        EXPECT_LE(e.y + e.h, c.height) << i;
        EXPECT_EQ(l.menuEntryAt(e.x + e.w / 2, e.y + e.h / 2, c.entries), i);
    }
    EXPECT_GE(l.drawing.w, c.width / 2);
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuLayoutTest,
                         ::testing::Values(MenuCase{"fewEntries", 1280, 800, 31, 1},
                                           MenuCase{"manyEntries", 1280, 800, 60, 2},
                                           MenuCase{"manyOnALowWindow", 1280, 500, 60, 3}),
                         [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
} // namespace quelmar
