#pragma once
// The drawing's rows as a whole: the room left in the table, and the walk
// over the entities that a redraw shows.

#include "state/attribute_word.h"
#include "state/common_block.h"

#include <algorithm>

namespace quelmar {

// freeEntities: entityCapacity minus entityCount, kept after every change of
// entityCount; beyond the 16-bit range the failure overflow.
void refreshFreeEntities(CommonBlock& c);

// A level that levelOn does not hold counts as switched on.
bool levelSwitchedOn(const CommonBlock& c, int level);

// Visits (row, attributes) for each entity of rows 10 up to entityCount, in
// table order, stepping by byte 3: cleared rows, entities whose rows run past
// the drawing and entities on levels switched off are passed over.
template <class Visit> void forEachShownEntity(const CommonBlock& c, Visit&& visit) {
    const int end = std::min<int>(c.entityCount, c.entities.rows() + 1);
    int row = firstDrawingRow;
    while (row < end) {
        if (c.entities.isCleared(row)) {
            ++row;
            continue;
        }
        const Attributes a = decodeAttributes(c.entities.word(row, 1));
        if (row + rowsAfterFirst(a) < end && levelSwitchedOn(c, a.level)) {
            visit(row, a);
        }
        row += std::max(1, a.size);
    }
}

} // namespace quelmar
