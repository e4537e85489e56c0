/*
 * Prints text at a row and column by passing it to the engine.
 */
#include "library/library.h"

namespace quelmar {

void PrintAt(Session& s, int16 row, int16 column, const text& t, int16 colour) {
    text shown = t;
    s.engine.engineCall(s.common.selPrintAt, shown, row, column, colour);
}

} // namespace quelmar
