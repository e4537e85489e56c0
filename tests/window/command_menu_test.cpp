/*
 * Checks the highlight of the command menu, which entries can be chosen, and whether the real
 * entry table agrees with the host's command programs. A menu is built from a list of entries and
 * a predicate that tells whether a program is available. Moving the highlight passes over
 * unavailable entries and wraps at both ends, and chosen() gives the entry under it.
 */
#include "platform/host/launcher.h"
#include "platform/window/command_menu.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace quelmar {
namespace {

// Positions matter to the tests: 2 and 3 share the program LINES and differ only in their
// subcommand.
const std::array<CommandEntry, 5> entries{{
    {"Box", "BOX", 0},
    {"Fillet", "FILLET", 1},
    {"Lines", "LINES", 1},
    {"Delete line", "LINES", 2},
    {"Offset", "OFFSET", 1},
}};

// The names are captured by value because the predicate is called after this function has
// returned. An empty name matches none of these entries, so it leaves just one switched off.
CommandMenu menuWithout(const std::string& unbuilt1, const std::string& unbuilt2) {
    return CommandMenu(entries, [=](const std::string& program) {
        return program != unbuilt1 && program != unbuilt2;
    });
}

TEST(CommandMenuTest, TheHighlightSkipsWhatCannotBeChosenAndWraps) {
    CommandMenu menu = menuWithout("FILLET", "OFFSET");
    EXPECT_FALSE(menu.chosen());
    // With 1 and 4 switched off the highlight visits 0, 2, 3 and 0 again; one step back from 0
    // wraps past 4 to 3.
    menu.moveHighlight(1);
    EXPECT_EQ(menu.highlighted(), 0u);
    menu.moveHighlight(1);
    EXPECT_EQ(menu.highlighted(), 2u);
    menu.moveHighlight(1);
    EXPECT_EQ(menu.highlighted(), 3u);
    menu.moveHighlight(1);
    EXPECT_EQ(menu.highlighted(), 0u);
    menu.moveHighlight(-1);
    EXPECT_EQ(menu.highlighted(), 3u);
    ASSERT_TRUE(menu.chosen());
    EXPECT_STREQ(menu.chosen()->program, "LINES");
    EXPECT_EQ(menu.chosen()->subCommand, 2);
}

TEST(CommandMenuTest, UpFromNothingGoesToTheLastThatCanBeChosen) {
    CommandMenu menu = menuWithout("OFFSET", "");
    menu.moveHighlight(-1);
    EXPECT_EQ(menu.highlighted(), 3u);
}

TEST(CommandMenuTest, AnEntryThatCannotBeChosenTakesNoHighlight) {
    CommandMenu menu = menuWithout("FILLET", "");
    menu.highlight(2);
    // Entry 1 is FILLET, which is switched off, so the highlight stays on 2.
    menu.highlight(1);
    EXPECT_EQ(menu.highlighted(), 2u);
    EXPECT_FALSE(menu.enabled(1));
}

TEST(CommandMenuTest, NothingToChooseLeavesNoHighlight) {
    CommandMenu menu(entries, [](const std::string&) { return false; });
    menu.moveHighlight(1);
    EXPECT_FALSE(menu.highlighted());
    EXPECT_FALSE(menu.chosen());
}

TEST(CommandMenuTest, EveryEntryNamesACommandProgramOfTheHostOrAnActionOfItsOwn) {
    for (const CommandEntry& e : commandEntries()) {
        // Unequal truth values mean exactly one holds: an entry either names a program or carries
        // an action, not both and not neither.
        EXPECT_NE(isCommandProgram(e.program), e.action != HostAction::none)
            << e.label << ": " << e.program;
    }
}

TEST(CommandMenuTest, TheHostsActionsCanAlwaysBeChosen) {
    const std::array<CommandEntry, 2> withAction{{
        {"Box", "BOX", 0},
        {"Undo", "", 0, HostAction::undo, "Ctrl+Z"},
    }};
    // The predicate refuses every program, so Undo can be chosen only by virtue of its action.
    CommandMenu menu(withAction, [](const std::string&) { return false; });
    EXPECT_FALSE(menu.enabled(0));
    EXPECT_TRUE(menu.enabled(1));
    EXPECT_EQ(menu.indexOf(HostAction::undo), 1u);
    EXPECT_FALSE(menu.indexOf(HostAction::redo));
}

TEST(CommandMenuTest, TheDimensionAndOffsetEntriesCanBeChosen) {
    const CommandMenu menu(commandEntries(), [](const std::string& program) {
        return static_cast<bool>(commandProgram(program));
    });
    for (const char* label : {"Dimension", "Delete dimension", "Edit dimension",
                              "Dimension settings", "Offset contour", "Offset settings"}) {
        const std::optional<std::size_t> index = menu.indexOf(label);
        ASSERT_TRUE(index) << label;
        EXPECT_TRUE(menu.enabled(*index)) << label;
    }
}

} // namespace
} // namespace quelmar
