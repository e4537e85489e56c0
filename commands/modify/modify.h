#pragma once
// MODIFY, the modify command: a selection of entities of every class, erased,
// moved, copied, turned, mirrored or scaled; lines, arcs and circles trimmed
// at their crossings and extended to boundaries. The host chooses the
// function with subCommand.

#include "library/session.h"

namespace quelmar {

// Runs MODIFY from its start-up to the hand-back to the host; never returns.
[[noreturn]] void runModify(Session& s);

} // namespace quelmar
