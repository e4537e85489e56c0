#pragma once
// The import's first pass: the blocks and the extents of the file, and the
// scale that maps them onto the sheet.

#include "commands/dxf/dxf_keywords.h"
#include "commands/dxf/import_run.h"
#include "state/extents.h"

#include <array>
#include <map>
#include <string_view>

namespace quelmar {

// The first pass.
void ScanFile(ImportRun& run);
void ScanBlock(ImportRun& run, Extents& box);
// LINE, CIRCLE, TEXT, VERTEX, LWPOLYLINE, DIMENSION, ELLIPSE, SPLINE and HATCH as
// both scans widen by them.
void ScanEntity(ImportRun& run, DxfKeyword keyword, Extents& box);
// Reads the rest of an entity's pairs, up to its code line "0": true when a
// negative group 230 among them turns the entity's plane over, so that its x
// runs the other way.
bool ReadTurnedOver(ImportRun& run);

// Enters the block that the scan found next, as row blockCounter: its name,
// its symbol name, and the lookup of its name. Symbol numbers beyond what a
// reference's name word holds are the failure overflow.
int NoteBlock(ImportRun& run, std::string_view name);
// The row of the first block named `name` (0 for none) and its symbol name,
// looked up by hash.
int FindBlock(const ImportRun& run, std::string_view name, std::string_view& symbol);
// The scale that fits the extents onto the sheet, then the question for
// another; a drawing whose $INSUNITS names a unit is told its unit first, and
// its true size when that fits the sheet.
void ComputeScale(ImportRun& run);

// The entities of each named layer and the numbered layers in use, as one
// read of the file counts them; taken only when named layers are to get
// levels of their own, so that the import without it reads the file as
// before.
struct LayerCounts {
    std::map<text, int, std::less<>> named;
    std::array<bool, 16> numbered{}; // by level, 1 to 15
};
LayerCounts CountLayerEntities(ImportRun& run);
// The levels of the most used named layers, most entities first (equal
// counts by name): the levels 2 to 15 that no numbered layer takes, in
// order. Level 1 stays where the other named layers go.
LayerLevels ChooseLayerLevels(const LayerCounts& counts);

// A unit of $INSUNITS: its name and its length in millimetres (0 for none).
struct DrawingUnit {
    const char* name;
    double millimetres;
};
// Codes the file's writer does not define are unitless.
DrawingUnit DrawingUnitOf(int code);

} // namespace quelmar
