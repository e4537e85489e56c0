#pragma once
// The DXF export: the drawing of the entity table as an ASCII DXF R12 file
// that other programs read, and that the import reads back, at the scale 1,
// to the same rows. HEADER (version, extents, millimetres), TABLES (the line
// types the import knows, one layer per level in use, the text style), BLOCKS
// (the symbols that the drawing references, read from their symbol files) and
// ENTITIES: lines as LINE, circles as CIRCLE, arcs as ARC, texts as TEXT,
// symbol references as INSERT, dimension lines as LINE, their TEXT and the
// lines of their arrows. Pens go out as the DXF colour numbers of their look,
// texts fitted between the ends of their base line.

#include "state/common_block.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace quelmar {

// Entities written, by kind, in one section or in all of them.
struct DxfEntityCounts {
    int lines = 0, circles = 0, arcs = 0, texts = 0, inserts = 0;
    bool operator==(const DxfEntityCounts&) const = default;
};

struct DxfExportSummary {
    DxfEntityCounts entities; // of the ENTITIES section
    int blocks = 0;           // symbols written to the BLOCKS section
    int missingSymbols = 0;   // of them, those without a symbol file: empty blocks
    std::size_t bytes = 0;
};

// The file's text. The symbol files are looked for under the data root.
std::string dxfOfDrawing(const CommonBlock& c, const std::filesystem::path& dataRoot,
                         DxfExportSummary& summary);

// Writes the file through a temporary file and a rename, as the drawing
// files are written; a failure (a missing folder, a full disc) is the
// run-time failure of the file operation and leaves an older file as it was.
// Only a regular file is replaced: a device, a FIFO, a socket, a folder or a
// symbolic link at the name, and any file the package keeps in the data root
// (keptByPackage), is write-protected and stays as it is. In the data root no
// folder on the way may be a link (guardDataRoot).
DxfExportSummary exportDxf(const CommonBlock& c, const std::filesystem::path& dataRoot,
                           const std::filesystem::path& file);

} // namespace quelmar
