#pragma once
// The entities that a symbol from the symbol table (class 7) stands for,
// copied to where it is drawn: what the drawing of such an entity draws, and
// what the window shows for it.

#include "state/common_block.h"
#include "state/entity_rows.h"

#include <vector>

namespace quelmar {

// One entity of the symbol with its rows as copied.
struct SymbolCopy {
    Attributes attributes;
    std::vector<EntityRow> rows;
};

// Each entity of rows symbolRows[s, 1] to symbolRows[s, 2], stepping by byte 3
// (a cleared row one at a time), copied with the points of its point rows
// mapped by TransformPoint from the symbol's base point to the insertion
// point: the angle in radians, the scales as given, mode 0 when the angle is 0
// and both scales are 1, else 1. An entity with no points to map (a symbol
// within the symbol) or whose rows run past the table is left out, and so is
// every entity of a symbol number that symbolRows does not have.
std::vector<SymbolCopy> symbolCopies(const CommonBlock& c, const SymbolFromTable& symbol);

} // namespace quelmar
