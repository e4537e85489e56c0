#pragma once
// LETTRS, the text command: texts placed at a digitized point (left, centred,
// to the right of it, or fitted between two points), texts of the drawing and
// of its dimensions altered, and the text settings.

#include "library/session.h"

namespace quelmar {

// Runs LETTRS from its start-up to the hand-back to the host; never returns.
[[noreturn]] void runLettrs(Session& s);

} // namespace quelmar
