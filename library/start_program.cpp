/*
 * Builds the installation directory's path, and leaves the running program by throwing the next
 * one's path as a ProgramStart.
 */
#include "library/start_program.h"

#include "runtime/program_start.h"

namespace quelmar {

std::string installationPath(const CommonBlock& common) {
    return common.homeDrive + ":" + common.homeDirA + common.homeDirB;
}

void startProgram(Session& s, const std::string& dosPath) {
    s.os.trace.write("start " + quotedText(dosPath));
    throw ProgramStart{dosPath};
}

} // namespace quelmar
