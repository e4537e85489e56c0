/*
 * Derives the count of free rows and looks up level switches.
 */
#include "state/drawing_rows.h"

#include "runtime/number_forms.h"

namespace quelmar {

void refreshFreeEntities(CommonBlock& c) {
    c.freeEntities = checkedInt16(c.entityCapacity - c.entityCount);
}

bool levelSwitchedOn(const CommonBlock& c, int level) {
    // The range tests come first and keep the index within levelOn.
    return level < 1 || level > c.levelOn.rows() || c.levelOn(level) != 0;
}

} // namespace quelmar
