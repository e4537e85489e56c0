/*
 * Ends the command when new rows would reach the table's last two: with capacity 100, row 97 still
 * fits.
 */
#include "commands/dimension/measln_state.h"

namespace quelmar {

void checkDimensionRoom(Session& s, int rows) {
    CommonBlock& c = s.common;
    const int lastRow = c.entityCount + rows - 1;
    if (c.entityCapacity - 2 - lastRow <= 0) {
        leaveTableFull(s);
    }
}

} // namespace quelmar
