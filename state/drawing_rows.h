#pragma once
// The drawing's rows as a whole: the room left in the table, and the walks
// over the entities of any rows, of the drawing, and of what a redraw shows.

#include "state/attribute_word.h"
#include "state/common_block.h"

#include <algorithm>

namespace quelmar {

// freeEntities: entityCapacity minus entityCount, kept after every change of
// entityCount; beyond the 16-bit range the failure overflow.
void refreshFreeEntities(CommonBlock& c);

// A level that levelOn does not hold counts as switched on.
bool levelSwitchedOn(const CommonBlock& c, int level);

// Visits (row, attributes) for each entity that starts in rows first up to
// end - 1 of a table, in table order, stepping by byte 3: cleared rows and
// entities whose rows run past end - 1 are passed over.
template <class Visit>
void forEachEntityIn(const EntityTable& table, int first, int end, Visit&& visit) {
    end = std::min(end, table.rows() + 1);
    int row = first;
    while (row < end) {
        if (table.isCleared(row)) {
            ++row;
            continue;
        }
        const Attributes a = decodeAttributes(table.word(row, 1));
        if (row + rowsAfterFirst(a) < end) {
            visit(row, a);
        }
        row += std::max(1, a.size);
    }
}

// Each entity of the drawing, rows 10 up to entityCount, on any level.
template <class Visit> void forEachEntity(const CommonBlock& c, Visit&& visit) {
    forEachEntityIn(c.entities, firstDrawingRow, c.entityCount, visit);
}

// The entities that a redraw shows: those on levels switched on.
template <class Visit> void forEachShownEntity(const CommonBlock& c, Visit&& visit) {
    forEachEntity(c, [&](int row, const Attributes& a) {
        if (levelSwitchedOn(c, a.level)) {
            visit(row, a);
        }
    });
}

} // namespace quelmar
