#pragma once
// CIRCLR, the circle command: circles by centre and radius, by a diameter, by
// three points, and touching two elements; arcs by three points and by centre,
// start and end.

#include "library/session.h"

namespace quelmar {

// Runs CIRCLR from its start-up to the hand-back to the host; never returns.
// Its functions by subCommand: 1 centre and point, 2 diameter, 3 three points,
// 4 arc by three points, 5 arc by centre, start and end, 6 touching two
// elements, 7 the settings.
[[noreturn]] void runCirclr(Session& s);

} // namespace quelmar
