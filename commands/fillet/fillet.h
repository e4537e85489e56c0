#pragma once
// The fillet programs: RNDSS rounds the corner between two lines, RNDCS the
// meeting of an arc and a line, RNDCC the meeting of two arcs, each with an arc
// of the current fillet radius chosen among every arc that touches both.

#include "library/session.h"

namespace quelmar {

// Each runs from its start-up to the hand-back to the host; none returns. RNDSS
// runs the fillet command (subCommand 1) or the fillet settings (2).
[[noreturn]] void runRndss(Session& s);
[[noreturn]] void runRndcs(Session& s);
[[noreturn]] void runRndcc(Session& s);

} // namespace quelmar
