#pragma once
// The look of pens and line types on the dark drawing background.

#include "state/common_block.h"

#include <span>

namespace quelmar {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

inline constexpr Rgb drawingBackground{0.07, 0.08, 0.11};
// The edge of the sheet in the window, where the paper ends.
inline constexpr Rgb sheetEdge{0.30, 0.42, 0.62};

// Pens 1 to 8: white, red, green, blue, yellow, magenta, cyan, orange; any
// other pen draws as pen 1.
Rgb penColour(int16 pen);

// On and off lengths in pixels of line types 2 to 8 (dotted, hidden, dashed,
// border, centre, dash-dot, divide); empty for solid lines, type 1 and any
// type outside 1..8.
std::span<const double> dashPattern(int16 lineType);

// The text screen's sixteen colours, 0 to 15; other numbers wrap.
Rgb textColour(int16 colour);

} // namespace quelmar
