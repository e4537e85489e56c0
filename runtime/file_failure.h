#pragma once

#include <filesystem>

namespace quelmar {

// The failure for the errno of a failed file operation: a missing folder is path
// not found, a refused write (also at a symbolic link, which is never followed)
// write-protected, no room disc full, anything else a device fault.
[[noreturn]] void raiseFileFailure(int error, const std::filesystem::path& file);

} // namespace quelmar
