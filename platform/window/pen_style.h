#pragma once
// The look of pens and line types on the dark drawing background, and on paper.

#include "state/common_block.h"
#include "state/pen_colours.h"

#include <span>

namespace quelmar {

inline constexpr Rgb drawingBackground{0.07, 0.08, 0.11};
// The edge of the sheet in the window, where the paper ends.
inline constexpr Rgb sheetEdge{0.30, 0.42, 0.62};

// Pens 1 to 8 in the colours that their words name (blue, green, cyan, red,
// magenta, brown, white, grey); any other pen draws as pen 1.
Rgb penColour(int16 pen);

// On and off lengths in pixels of line types 2 to 8 (dotted, hidden, dashed,
// border, centre, dash-dot, divide); empty for solid lines, type 1 and any
// type outside 1..8.
std::span<const double> dashPattern(int16 lineType);

// Pens 1 to 8 on white paper: a dark form of each, white as black; any other
// pen prints as pen 1.
Rgb paperPenColour(int16 pen);
// Every pen in black.
Rgb blackPenColour(int16 pen);
// The line type patterns of a plot: lengths drawn and left out in
// millimetres of paper, a dot as length 0.
std::span<const double> paperDashPattern(int16 lineType);

// The text screen's sixteen colours, 0 to 15; other numbers wrap.
Rgb textColour(int16 colour);

} // namespace quelmar
