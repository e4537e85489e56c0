#pragma once
// The window that a digit key makes of the visible one. The frame's digit keys
// and the window host between programs move the view alike.

#include "state/common_block.h"

#include <optional>

namespace quelmar {

// What a digit key adds to each side of a window of this width and height: 7
// zooms in and 1 out about the window's centre by a quarter of its size on each
// side, 8, 2, 6 and 4 move it by half its size (halves and quarters the nearest
// integer); nothing for any other character.
struct WindowChange {
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
std::optional<WindowChange> windowChangeOfDigitKey(char digit, int width, int height);

// The window changed by a digit key; false for any other character. A window
// beyond the 16-bit range is the failure overflow, and the window given is then
// kept.
bool windowOfDigitKey(char digit, int16& xMin, int16& yMin, int16& xMax, int16& yMax);

} // namespace quelmar
