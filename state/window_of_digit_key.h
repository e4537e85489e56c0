#pragma once
// The window that a digit key makes of the visible one. The frame's digit keys
// and the window host between programs move the view alike.

#include "state/common_block.h"

namespace quelmar {

// 7 zooms in and 1 out about the window's centre, 8, 2, 6 and 4 move it by half
// its size; false for any other character. A window beyond the 16-bit range
// is the failure overflow, and the window given is then kept.
bool windowOfDigitKey(char digit, int16& xMin, int16& yMin, int16& xMax, int16& yMax);

} // namespace quelmar
