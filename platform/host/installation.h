#pragma once
// The host's installation: the COMMON block of a new installation, and the
// settings file beside the data.

#include "library/session.h"

#include <filesystem>

namespace quelmar {

// Room beyond the fillet programs' working rows for the host's arrow symbols.
inline constexpr int entityTableRows = 7020;

// Every field of a fresh block, as the README lists them.
CommonBlock newInstallationBlock();

// The window that the engine shows when the package starts: stored window 1.
EngineWindow startWindow(const CommonBlock& common);

// <data root>/settings.json, when present, overrides the built-in settings.
InstallationSettings loadInstallationSettings(const std::filesystem::path& dataRoot);

// --root DIR, else QUELMAR_ROOT, else the XDG data directory.
std::filesystem::path chooseDataRoot(const std::string& rootOption);

// Creates the installation's folders on first use.
void prepareInstallation(const std::filesystem::path& dataRoot, const CommonBlock& common);

} // namespace quelmar
