#pragma once
// Every key of the window and of the frame, in words, as the Keys panel and
// the manual show them: the window's own keys, those between commands, and the
// frame's inside a command.

#include <span>

namespace quelmar {

struct KeyHelp {
    const char* keys;
    const char* meaning; // empty: `keys` heads a group
};

std::span<const KeyHelp> keyTable();

} // namespace quelmar
