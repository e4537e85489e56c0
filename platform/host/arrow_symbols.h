#pragma once
// The arrow symbols that the host holds in the entity table for the dimension
// command: arrow heads and ticks drafted in lines, symbols 1 to 9 of
// symbolRows and symbolTable, in rows beyond the drawing's reach.

#include "library/session.h"

namespace quelmar {

// After the working rows of the fillet programs (scratchBase to
// scratchBase + 30 in a new installation).
inline constexpr int arrowSymbolsFirstRow = 6991;
inline constexpr int arrowSymbolCount = 9;
inline constexpr int arrowSymbolRows = 22;

// Writes the nine symbols from arrowSymbolsFirstRow on, each drafted with its
// tip at its base point (10 x s, 10) pointing along 0 degrees, in level 1, line
// type 1 and pen 1; sets their rows in symbolRows, their base points in
// symbolTable and segmentCount to 9.
void placeArrowSymbols(CommonBlock& c);

} // namespace quelmar
