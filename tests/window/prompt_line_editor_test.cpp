/*
 * Checks a line editor for a field of fixed width by feeding it keys and comparing its state,
 * text, cursor and result. The text keeps its trailing blanks, which are the room left in the
 * field. A value offered at the start is selected, so the first character typed replaces it, while
 * a key that moves the cursor keeps it for editing. Enter and Esc end the editing, and later keys
 * change nothing.
 */
#include "platform/window/prompt_line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quelmar {
namespace {

using State = PromptLineEditor::State;

// Keys by name: a single character types it; the others are named.
PcKey key(const std::string& name) {
    // Delete is built by hand as character 0 with scan code 83, the pair a PC keyboard gives for
    // it. Other names go to `pcKeyByName`, whose result is used unchecked, so a case may only use
    // names it knows.
    if (name == "Delete") {
        return {0, 83};
    }
    return *pcKeyByName(name);
}

// The length of `initial`, blanks included, sets the width of the field, so the blanks in
// `initial` and `line` are part of what is tested.
struct EditCase {
    const char* name;
    std::string initial;
    std::vector<std::string> keys;
    State state;
    std::string line;
    std::size_t cursor;
};

class PromptLineEditorTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(PromptLineEditorTest, EditsAsAFieldOfTheProgramsWidth) {
    const EditCase& c = GetParam();
    PromptLineEditor editor(c.initial);
    for (const std::string& k : c.keys) {
        editor.press(key(k));
    }
    EXPECT_EQ(editor.state(), c.state);
    EXPECT_EQ(editor.line(), c.line);
    EXPECT_EQ(editor.cursor(), c.cursor);
    // Only an accepted line is handed on. After Esc the line may still read "9       " while the
    // result is empty.
    EXPECT_EQ(editor.result(), c.state == State::accepted ? c.line : "");
}

// Cursors count from 0. In "1  " the cursor starts at 1, Right drops the selection and moves it to
// 2, and the 5 lands there, giving "1 5" with the cursor at 3.
INSTANTIATE_TEST_SUITE_P(
    Edits, PromptLineEditorTest,
    ::testing::Values(
        EditCase{"enterKeepsTheText", "1       ", {"Enter"}, State::accepted, "1       ", 1},
        EditCase{"startsAfterTheLastNonBlank", "12  ", {}, State::editing, "12  ", 2},
        EditCase{"typingTakesUpTheBlanks", "        ", {"1", "0"}, State::editing, "10      ", 2},
        EditCase{
            "typingReplacesTheValueShown", "10      ", {"2", "0"}, State::editing, "20      ", 2},
        EditCase{"typingAfterTheValueAtEnd",
                 "1       ",
                 {"End", "5", "Enter"},
                 State::accepted,
                 "15      ",
                 2},
        EditCase{"rightDropsTheSelectionAndMoves", "1  ", {"Right", "5"}, State::editing, "1 5", 3},
        EditCase{"aFullFieldGrows", "12", {"End", "3"}, State::editing, "123", 3},
        EditCase{"backspaceEmptiesTheValueShown", "12  ", {"Backspace"}, State::editing, "    ", 0},
        EditCase{"deleteEmptiesTheValueShown", "12  ", {"Delete", "7"}, State::editing, "7   ", 1},
        EditCase{"anEmptiedFieldTakesOneBackspace",
                 "12  ",
                 {"Backspace", "Backspace", "9"},
                 State::editing,
                 "9   ",
                 1},
        EditCase{"backspaceGivesABlankBack",
                 "12      ",
                 {"End", "Backspace"},
                 State::editing,
                 "1       ",
                 1},
        EditCase{"backspaceAtTheStart", "12", {"Home", "Backspace"}, State::editing, "12", 0},
        EditCase{"insertInTheMiddle", "13", {"Left", "2"}, State::editing, "123", 2},
        EditCase{"deleteAtTheCursor", "abc", {"Home", "Delete"}, State::editing, "bc ", 0},
        EditCase{"deleteAtTheEnd", "ab", {"End", "Delete"}, State::editing, "ab", 2},
        EditCase{
            "endGoesAfterTheLastNonBlank", "ab  ", {"Home", "End", "c"}, State::editing, "abc ", 3},
        EditCase{"leftStopsAtTheStart", "a", {"Left", "Left", "x"}, State::editing, "xa", 1},
        EditCase{"rightStopsAtTheEnd", "a ", {"Right", "Right", "Right"}, State::editing, "a ", 2},
        EditCase{"escapeGivesNothing", "5       ", {"9", "Esc"}, State::cancelled, "9       ", 1},
        EditCase{"keysAfterTheEndChangeNothing",
                 "a",
                 {"Enter", "b", "Backspace"},
                 State::accepted,
                 "a",
                 1},
        EditCase{"extendedKeysKeepTheSelection", "a", {"F1", "Up", "b"}, State::editing, "b", 1}),
    [](const auto& tested) { return std::string(tested.param.name); });

// What is selected is what the window shows highlighted: the value offered,
// until a key replaces it or moves the cursor.
TEST(PromptLineEditorSelectionTest, TheValueShownIsSelectedUntilAKeyActsOnIt) {
    PromptLineEditor offered("10      ");
    // The selection covers the two characters of the value, not the eight of the field.
    EXPECT_EQ(offered.selectedLength(), 2u);
    offered.press(key("Enter"));
    EXPECT_EQ(offered.result(), "10      ");
    // Each key needs a new editor, because the first key that acts already ends the selection.
    for (const char* k : {"Left", "Home", "End", "Right", "Backspace", "2"}) {
        PromptLineEditor editor("10      ");
        editor.press(key(k));
        EXPECT_EQ(editor.selectedLength(), 0u) << k;
    }
    EXPECT_EQ(PromptLineEditor("        ").selectedLength(), 0u) << "nothing to select";
}

TEST(PromptLineEditorLimitTest, TheTextStopsAtTheLongestItMayBe) {
    // Ten characters and a limit of 12 leave room for two more, so the 3 is dropped.
    PromptLineEditor editor(std::string(10, 'x'), 12);
    for (const char* k : {"End", "1", "2", "3"}) {
        editor.press(key(k));
    }
    EXPECT_EQ(editor.line(), std::string(10, 'x') + "12");
    // The limit holds for the initial text too: 20 characters are cut to the first 12.
    PromptLineEditor cut(std::string(20, 'y'), 12);
    EXPECT_EQ(cut.line(), std::string(12, 'y'));
}

} // namespace
} // namespace quelmar
