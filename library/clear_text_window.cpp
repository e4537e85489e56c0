/*
 * Hands a window's position and size to the engine's clearing call.
 */
#include "library/library.h"

namespace quelmar {

void ClearTextWindow(Session& s, int16 row, int16 column, int16 rows, int16 columns) {
    s.engine.engineCall(s.common.selClearTextWindow, row, column, rows, columns);
}

} // namespace quelmar
