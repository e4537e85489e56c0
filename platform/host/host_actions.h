#pragma once
// What the host does between programs, in the window and in a script alike.

#include "library/session.h"
#include "platform/host/drawing_history.h"

#include <string>

namespace quelmar {

// Shown when an import ended without a drawing and the host gave back its own.
inline constexpr const char* importGaveNothing =
    "The import made no drawing, so the drawing that was there before it is back.";

// Runs a command program (and what it starts) until it is back at the host:
// traces its start, lets it count the table as committed, and afterwards keeps
// the drawing of before as a step to take back when the program changed it. An
// import that did not reach the redraw of its drawing (a conversion error, or
// nothing found to convert) gets the drawing of before back, with the message
// importGaveNothing. An exit code is shown as its message and cleared; an
// import that wrote a drawing is entered in the user's activity log.
// LaunchRefused passes on, after the step is kept; a failure to write the log
// passes on last.
void runFromHost(Session& s, DrawingHistory& history, const std::string& program);

} // namespace quelmar
