#pragma once
// The resident launcher: it runs a program, and whenever the running program
// starts another one in its place, runs that one, until a program starts the
// host again.

#include "library/session.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace quelmar {

using ProgramBody = std::function<void(Session&)>;

// A program start that the launcher refuses: an unknown program, or a path
// outside the installation.
class LaunchRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A command program that the host can start; an empty body for any other name.
ProgramBody commandProgram(const std::string& name);
bool isCommandProgram(const std::string& name);
// The program of a file in the installation directory ("RECTNG.EXE", "MANUAL.EXE").
ProgramBody programOfFile(const std::string& file);

// Runs `program` (a command program's name) and what it starts, until the host
// is started again. Returns the file of the program that started the host
// ("RECTNG.EXE", "REDRAW.EXE").
std::string runUntilHost(Session& s, const std::string& program);

} // namespace quelmar
