#pragma once
// Starting another program of the installation in place of the running one.

#include "library/session.h"

#include <string>

namespace quelmar {

// homeDrive + ":" + homeDirA + homeDirB: the installation directory.
std::string installationPath(const CommonBlock& common);
// The logs in the installation directory: the user's activity log
// "\user" + userNumber + ".log" and the fault log "\SYSERR" + userNumber + ".DAT".
std::string userLogPath(const CommonBlock& common);
std::string faultLogPath(const CommonBlock& common);

// Traces "start PATH" and hands the path to the launcher; never returns.
[[noreturn]] void startProgram(Session& s, const std::string& dosPath);

} // namespace quelmar
