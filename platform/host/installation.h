#pragma once
// The host's installation: the COMMON block of a new installation, and the
// settings file beside the data.

#include "library/session.h"
#include "state/point.h"

#include <filesystem>

namespace quelmar {

// Room beyond the fillet programs' working rows for the host's arrow symbols.
inline constexpr int entityTableRows = 7020;

// Every field of a fresh block, as the manual lists them.
CommonBlock newInstallationBlock();

// What the host gives every program whatever a saved block holds: the
// engine's selectors and the host's marker.
void provideHostFields(CommonBlock& common);

// Whether a sheet of width x height mm from (0, 0) lies within the engine's
// range at `scale` engine units a millimetre.
constexpr bool sheetFits(int width, int height, int scale) {
    return width > 0 && height > 0 && scale > 0 && width * scale <= engineHigh &&
           height * scale <= engineHigh;
}

// A sheet of width x height mm from (0, 0) at `scale` engine units a
// millimetre (sheetFits): the sheet, the cursor limits and the view extents,
// stored window 1 the whole sheet, and the cursor at its centre.
void setSheet(CommonBlock& c, int16 width, int16 height, int16 scale);

// The window that the engine shows when the package starts: stored window 1.
EngineWindow startWindow(const CommonBlock& common);

// <data root>/settings.json, when present, overrides the built-in settings.
InstallationSettings loadInstallationSettings(const std::filesystem::path& dataRoot);

// --root DIR, else QUELMAR_ROOT, else the XDG data directory.
std::filesystem::path chooseDataRoot(const std::string& rootOption);

// The folder for DXF files to import: DXF in the installation directory.
text dxfFolder(const CommonBlock& common);

// Makes every folder that is missing of those the programs write into or read
// from: the installation directory, the job's folder of the drawing directory,
// the symbol folder and the DXF folder. True when the installation directory
// itself was missing, that is when a new installation was made.
bool prepareInstallation(const std::filesystem::path& dataRoot, const CommonBlock& common);

} // namespace quelmar
