/*
 * Passes the caller's four variables to the engine's input entry.
 */
#include "library/library.h"

namespace quelmar {

void ReadInputEvent(Session& s, int16& x, int16& y, int16& button, int16& event) {
    s.engine.engineCall(s.common.selReadInput, x, y, button, event);
}

} // namespace quelmar
