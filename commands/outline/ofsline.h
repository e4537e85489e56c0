#pragma once
// OFSLINE, the outline command: parallel outlines at a gap on both sides of a
// contour of lines and arcs, and its settings.

#include "library/session.h"

namespace quelmar {

// Runs OFSLINE from its start-up to the hand-back to the host; never returns.
[[noreturn]] void runOfsline(Session& s);

} // namespace quelmar
