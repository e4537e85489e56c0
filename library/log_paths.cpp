/*
 * Builds the paths of the two per-user log files, placing the user number inside each file name.
 */
#include "library/start_program.h"

namespace quelmar {

std::string userLogPath(const CommonBlock& common) {
    return installationPath(common) + "\\user" + common.userNumber + ".log";
}

std::string faultLogPath(const CommonBlock& common) {
    return installationPath(common) + "\\SYSERR" + common.userNumber + ".DAT";
}

} // namespace quelmar
