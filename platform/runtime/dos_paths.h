#pragma once
// Drive mapping: a DOS path "X:\A\B" names <data root>/X/A/B; backslash and
// slash both separate. A path without a drive letter is a native path.

#include <filesystem>
#include <string_view>

namespace quelmar {

// A path whose ".." components would leave the data root is the failure path
// not found.
std::filesystem::path mapDosPath(const std::filesystem::path& dataRoot, std::string_view dosPath);

// Appends one line ended by CR LF to a text file, creating the file when it is
// missing. A missing folder is path not found, a refused write is
// write-protected, a full disc is disc full.
void appendTextLine(const std::filesystem::path& file, std::string_view line);

} // namespace quelmar
