#pragma once
// TRACR, the line command: lines drawn in chains with a rubber line and guide
// modes, and the editing of single lines (delete, stretch, halve, divide, change
// attributes, move). The host chooses the function with subCommand.

#include "library/session.h"

namespace quelmar {

// Runs TRACR from its start-up to the hand-back to the host; never returns.
[[noreturn]] void runTracr(Session& s);

} // namespace quelmar
