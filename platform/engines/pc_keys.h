#pragma once
// The keys of a PC keyboard as the command frame sees them: the character code
// (0 for an extended key) and the scan code.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quelmar {

struct PcKey {
    std::int16_t code = 0; // the character, or 0 for an extended key
    std::int16_t scan = 0;
};

// One printable character, or one of F1 to F10, Up, Down, Left, Right, Home,
// PgUp, End, PgDn, Enter, Backspace, Space, Esc.
std::optional<PcKey> pcKeyByName(std::string_view name);

// The key as the keyboard buffer holds it: the character, or a zero byte and
// the scan code.
std::string keyboardText(PcKey key);

} // namespace quelmar
