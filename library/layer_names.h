#pragma once
// The names of a drawing's levels, kept beside its drawing file (N.LAY beside
// N.DRW), a line "level name" for each named level: what an import gives
// named layers, and what the export writes back as the layers' names.

#include "state/common_block.h"

#include <filesystem>
#include <map>

namespace quelmar {

using LevelNames = std::map<int, text>; // by level, 1 to 15

std::filesystem::path layerNamesFile(const std::filesystem::path& drawingFile);
// Replaces the names beside the drawing file through a staged file; no names
// remove the file, so that a drawing saved into the slot of another does
// not take its names.
void WriteLayerNames(const std::filesystem::path& drawingFile, const LevelNames& names);
// The names beside the drawing file: none when there is no file; lines that
// are not a level 1 to 15 and a name are passed over.
LevelNames ReadLayerNames(const std::filesystem::path& drawingFile);

// The names of the drawing that the block holds (the job's record of its name
// and title): none when the job has no such record.
LevelNames LevelNamesOfDrawing(const CommonBlock& c, const std::filesystem::path& dataRoot);

} // namespace quelmar
