/*
 * Checks how SDL key events become PC keys, each a character code with a scan code, and how Ctrl
 * keys become host actions. Two routes share the work: key-down events give the function, cursor
 * and editing keys, and typed text gives the printable characters. A key that one route leaves to
 * the other yields no value there, so a letter is not entered twice. The last test takes its
 * expectations from the menu's own entries, which ties the key labels to what the keys do.
 */
#include "platform/window/key_mapping.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

namespace quelmar {
namespace {

struct KeyDownCase {
    const char* name;
    SDL_Keycode key;
    std::optional<PcKey> expected; // character code, scan code
};

class KeyDownTest : public ::testing::TestWithParam<KeyDownCase> {};

TEST_P(KeyDownTest, GivesThePcKey) {
    const std::optional<PcKey> key = pcKeyOfKeyDown(GetParam().key);
    // An assertion and not an expectation, because the comparison below reads the expected value
    // and must not run when only one side has one.
    ASSERT_EQ(key.has_value(), GetParam().expected.has_value());
    if (key) {
        EXPECT_EQ(key->code, GetParam().expected->code);
        EXPECT_EQ(key->scan, GetParam().expected->scan);
    }
}

// Extended keys have the character code 0; scan codes as the PC keyboard gives them.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDownTest,
    ::testing::Values(
        KeyDownCase{"f1", SDLK_F1, PcKey{0, 59}}, KeyDownCase{"f4", SDLK_F4, PcKey{0, 62}},
        KeyDownCase{"f10", SDLK_F10, PcKey{0, 68}}, KeyDownCase{"up", SDLK_UP, PcKey{0, 72}},
        KeyDownCase{"down", SDLK_DOWN, PcKey{0, 80}}, KeyDownCase{"left", SDLK_LEFT, PcKey{0, 75}},
        KeyDownCase{"right", SDLK_RIGHT, PcKey{0, 77}},
        KeyDownCase{"home", SDLK_HOME, PcKey{0, 71}}, KeyDownCase{"end", SDLK_END, PcKey{0, 79}},
        KeyDownCase{"pageUp", SDLK_PAGEUP, PcKey{0, 73}},
        KeyDownCase{"pageDown", SDLK_PAGEDOWN, PcKey{0, 81}},
        KeyDownCase{"insert", SDLK_INSERT, PcKey{0, 82}},
        KeyDownCase{"delete", SDLK_DELETE, PcKey{0, 83}},
        KeyDownCase{"enter", SDLK_RETURN, PcKey{13, 28}},
        KeyDownCase{"keypadEnter", SDLK_KP_ENTER, PcKey{13, 28}},
        KeyDownCase{"backspace", SDLK_BACKSPACE, PcKey{8, 14}},
        KeyDownCase{"escape", SDLK_ESCAPE, PcKey{27, 1}},
        // Printable keys come as typed text, modifiers and F11 not at all.
        KeyDownCase{"letterKey", SDLK_a, std::nullopt},
        KeyDownCase{"spaceKey", SDLK_SPACE, std::nullopt},
        KeyDownCase{"shift", SDLK_LSHIFT, std::nullopt},
        KeyDownCase{"f11", SDLK_F11, std::nullopt}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct TypedCase {
    const char* name;
    const char* typed;
    std::optional<PcKey> expected;
};

class TypedTextTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedTextTest, GivesThePcKey) {
    // The text is what SDL delivers after applying Shift and the keyboard layout, so the scan code
    // has to be found from the character.
    const std::optional<PcKey> key = pcKeyOfTypedText(GetParam().typed);
    ASSERT_EQ(key.has_value(), GetParam().expected.has_value());
    if (key) {
        EXPECT_EQ(key->code, GetParam().expected->code);
        EXPECT_EQ(key->scan, GetParam().expected->scan);
    }
}

// The scan code names the physical key: "d" and "D" both give 32, and "7" and "&" both give 8,
// while the character code keeps them apart. Text that is not exactly one ASCII character gives
// nothing; "\xc3\xa9" is a single letter but two UTF-8 bytes.
INSTANTIATE_TEST_SUITE_P(Characters, TypedTextTest,
                         ::testing::Values(TypedCase{"smallLetter", "d", PcKey{'d', 32}},
                                           TypedCase{"capitalLetter", "D", PcKey{'D', 32}},
                                           TypedCase{"digit", "7", PcKey{'7', 8}},
                                           TypedCase{"shiftedDigit", "&", PcKey{'&', 8}},
                                           TypedCase{"space", " ", PcKey{' ', 57}},
                                           TypedCase{"minus", "-", PcKey{'-', 12}},
                                           TypedCase{"point", ".", PcKey{'.', 52}},
                                           TypedCase{"notAscii", "\xc3\xa9", std::nullopt},
                                           TypedCase{"twoCharacters", "ab", std::nullopt},
                                           TypedCase{"nothing", "", std::nullopt}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Each Ctrl key the menu shows does its entry's action; other letters none.
TEST(CtrlKeys, DoTheActionsTheMenuNamesThemFor) {
    // Counts the Ctrl entries met, so that the loop cannot pass by finding none to compare.
    int named = 0;
    for (const CommandEntry& entry : commandEntries()) {
        const std::string key = entry.key;
        // Entries with another kind of key, or with none, are passed over.
        if (key.rfind("Ctrl+", 0) == 0) {
            ++named;
            // SDL's key codes for letters are the small ASCII letters, so "Ctrl+Z" has to be
            // looked up as 'z'.
            const auto letter = static_cast<SDL_Keycode>(std::tolower(key.back()));
            EXPECT_EQ(hostActionOfCtrlKey(letter), entry.action) << key;
        }
    }
    EXPECT_GT(named, 0);
    EXPECT_EQ(hostActionOfCtrlKey(SDLK_a), std::nullopt);
    EXPECT_EQ(hostActionOfCtrlKey(SDLK_F1), std::nullopt);
}

} // namespace
} // namespace quelmar
