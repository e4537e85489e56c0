#pragma once
// Stand-ins for the installation's programs outside the command set.

#include "library/session.h"

namespace quelmar {

// The manual program: shows the page and the topic it was given, then starts
// the host again.
[[noreturn]] void runManualStandIn(Session& s);

// The redraw program: draws the drawing in the entity table through the engine
// as the commands draw entities (lines, circles, arcs, texts, dimension lines
// with their texts, and symbol references as their boxes), leaving out levels
// switched off, then starts the host again.
[[noreturn]] void runRedrawStandIn(Session& s);

} // namespace quelmar
