#pragma once
// The files that the package keeps in its data root, which no export or other
// write that the user names may take the place of.

#include <filesystem>

namespace quelmar {

// In the data root itself: the saved session and the installation's settings.
inline constexpr const char* stateFileName = "session.state";
inline constexpr const char* settingsFileName = "settings.json";

// Whether `file` lies in the data root (wherever links lead) and has the name,
// in any case of its letters, of a file the package keeps there: a drawing
// directory (DIRECT.DAT), a folder's lock and journal (IMPORT.LCK), a drawing
// file (.DRW), a symbol file (.SEG), a user log (user*.log), a fault log
// (SYSERR*.DAT), the saved session or one kept aside, the settings, or a
// temporary file (.tmp).
bool keptByPackage(const std::filesystem::path& dataRoot, const std::filesystem::path& file);

} // namespace quelmar
