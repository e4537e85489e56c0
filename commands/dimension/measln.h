#pragma once
// MEASLN, the dimension command: linear dimensions (horizontal, vertical and
// aligned) with leader lines, arrows and the measured value; deleting and
// editing dimensions; the dimension settings.

#include "library/session.h"

namespace quelmar {

// Runs MEASLN from its start-up to the hand-back to the host; never returns.
// subCommand 1 places dimensions, 2 deletes, 3 edits, 4 asks the settings and
// leaves.
[[noreturn]] void runMeasln(Session& s);

} // namespace quelmar
