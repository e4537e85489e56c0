/*
 * Clears table rows first to last inclusive; a first below 1 or above last clears nothing.
 */
#include "library/library.h"

namespace quelmar {

void ClearTableRows(EntityTable& table, int16 first, int16 last) {
    if (first < 1) {
        return;
    }
    for (int row = first; row <= last; ++row) {
        table.clearRow(row);
    }
}

} // namespace quelmar
