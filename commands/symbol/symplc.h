#pragma once
// SYMPLC, the symbol command: places symbols of the symbol folder as
// references (function 1), makes a symbol of the entities that a window takes
// in (function 2), and asks the symbols' angle, scales and level (function 3).

#include "library/session.h"

namespace quelmar {

// Runs SYMPLC from its start-up to the hand-back to the host; never returns.
[[noreturn]] void runSymplc(Session& s);

} // namespace quelmar
