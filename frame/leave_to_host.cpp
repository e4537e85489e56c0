/*
 * Ends the program by starting FRONTDK.EXE from the installation path.
 */
#include "frame/frame.h"
#include "library/start_program.h"

namespace quelmar {

void leaveToHost(Session& s) {
    startProgram(s, installationPath(s.common) + "\\FRONTDK.EXE");
}

} // namespace quelmar
