#pragma once
// RECTNG, the box command: axis-parallel boxes from two corners, each added to
// the drawing as four lines.

#include "library/session.h"

namespace quelmar {

// Runs RECTNG from its start-up to the hand-back to the host; never returns.
[[noreturn]] void runRectng(Session& s);

} // namespace quelmar
