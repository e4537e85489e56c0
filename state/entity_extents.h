#pragma once
// The box that an entity's figure takes on the sheet.

#include "state/attribute_word.h"
#include "state/common_block.h"
#include "state/entity_table.h"
#include "state/extents.h"

namespace quelmar {

// A line's ends; a circle whole, an arc from its start to its end point
// counter-clockwise; the base and top lines of a text; a symbol reference's
// insertion point and box; a dimension line with its text. Empty for the
// classes that draw nothing and for a text without its character rows.
Extents entityExtents(const EntityTable& table, int row, const Attributes& attributes);

// The box of every entity that a redraw shows.
Extents shownExtents(const CommonBlock& c);

} // namespace quelmar
