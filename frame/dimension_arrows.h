#pragma once
// The arrows of a dimension line (class 9): which of the host's symbols its
// arrow code stands for, at which end and pointing which way, and the symbol
// entity that draws each. Dimensions draw them, the window shows them and the
// DXF export writes them.

#include "state/common_block.h"
#include "state/entity_rows.h"

#include <optional>
#include <vector>

namespace quelmar {

// One arrow of a dimension line: the host's symbol, where it goes and where it
// points.
struct DimensionArrow {
    int symbol = 0;
    Point at;
    real32 degrees = 0;
};

// The class 7 entity that draws an arrow: the host's symbol at the arrow's
// place and angle, scale 1, with the symbol's base point; nothing when the
// host holds no such symbol.
std::optional<SymbolFromTable> arrowInsertOf(const CommonBlock& c, const DimensionArrow& arrow,
                                             int level);

// Code 0: none; 1..10 both ends; 11..20 at D1 only; 21 and above at D2 only.
// The arrow at D1 points away from D2, the one at D2 away from D1; the one at
// D1 comes first.
std::vector<DimensionArrow> arrowsOfCode(int code, Point d1, Point d2, real32 piValue);

} // namespace quelmar
