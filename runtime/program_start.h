#pragma once
// Starting another program in place of the running one. The running program
// throws ProgramStart with the DOS path of the program to start; only the
// resident launcher catches it, so a start never returns to its caller and is
// never taken for a fault.

#include <string>

namespace quelmar {

struct ProgramStart {
    std::string path;
};

} // namespace quelmar
