/*
 * Turns key names into character and scan codes, and those into the text that the keyboard
 * delivers. Named keys are looked up first, then single characters by their place in a keyboard
 * row.
 */
#include "platform/engines/pc_keys.h"

#include <array>
#include <cctype>
#include <string>

namespace quelmar {

namespace {
struct NamedKey {
    std::string_view name;
    PcKey key;
};

// The size must match the entries: a spare element would have an empty name and answer a lookup of
// "".
constexpr std::array<NamedKey, 22> namedKeys{{
    {"F1", {0, 59}},     {"F2", {0, 60}},    {"F3", {0, 61}},     {"F4", {0, 62}},
    {"F5", {0, 63}},     {"F6", {0, 64}},    {"F7", {0, 65}},     {"F8", {0, 66}},
    {"F9", {0, 67}},     {"F10", {0, 68}},   {"Up", {0, 72}},     {"Down", {0, 80}},
    {"Left", {0, 75}},   {"Right", {0, 77}}, {"Home", {0, 71}},   {"PgUp", {0, 73}},
    {"End", {0, 79}},    {"PgDn", {0, 81}},  {"Enter", {13, 28}}, {"Backspace", {8, 14}},
    {"Space", {32, 57}}, {"Esc", {27, 1}},
}};

// The rows of the keyboard, unshifted and shifted, with the scan code of their
// first key; the keys of a row have consecutive scan codes.
struct KeyRow {
    std::string_view plain;
    std::string_view shifted;
    std::int16_t firstScan;
};

// Both texts of a row must line up, since a key has one scan code with or without shift.
constexpr std::array<KeyRow, 4> keyRows{{
    {"1234567890-=", "!@#$%^&*()_+", 2},
    {"qwertyuiop[]", "QWERTYUIOP{}", 16},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 30},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 43},
}};

std::optional<std::int16_t> scanOfCharacter(char c) {
    for (const KeyRow& row : keyRows) {
        for (const std::string_view keys : {row.plain, row.shifted}) {
            const auto at = keys.find(c);
            if (at != std::string_view::npos) {
                // 'd' and 'D' both stand at index 2 of the row that starts at 30, which gives 32.
                return static_cast<std::int16_t>(row.firstScan + static_cast<int>(at));
            }
        }
    }
    // The space bar is in no row, so " " gets the same key here as the name "Space".
    if (c == ' ') {
        return 57;
    }
    return std::nullopt;
}
} // namespace

std::optional<PcKey> pcKeyByName(std::string_view name) {
    for (const NamedKey& named : namedKeys) {
        if (named.name == name) {
            return named.key;
        }
    }
    if (name.size() != 1) {
        return std::nullopt;
    }
    const auto scan = scanOfCharacter(name[0]);
    if (!scan) {
        return std::nullopt;
    }
    return PcKey{static_cast<std::int16_t>(static_cast<unsigned char>(name[0])), *scan};
}

std::string keyboardText(PcKey key) {
    // F1 becomes a zero byte and 59, two characters in all; an ordinary key gives one and drops
    // its scan code.
    if (key.code == 0) {
        return std::string(1, '\0') + static_cast<char>(key.scan);
    }
    return std::string(1, static_cast<char>(key.code));
}

} // namespace quelmar
