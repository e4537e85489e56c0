#pragma once
// Stand-ins for the installation's programs outside the command set.

#include "library/session.h"

namespace quelmar {

// The manual program: shows the page and the topic it was given, then starts
// the host again.
[[noreturn]] void runManualStandIn(Session& s);

} // namespace quelmar
