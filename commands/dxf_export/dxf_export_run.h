#pragma once
// One run of the DXF export: the symbols that the drawing references with
// their rows, the levels in use, and the extents of what is written. The
// routines of the export work on it; they are internal to it.

#include "commands/dxf_export/dxf_export.h"
#include "commands/dxf_export/dxf_writer.h"
#include "library/layer_names.h"
#include "state/attribute_word.h"
#include "state/entity_rows.h"
#include "state/extents.h"

#include <bitset>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace quelmar {

struct ExportSymbol {
    Point base;
    EntityTable rows{0}; // the symbol's rows from row 1
    bool found = false;  // a symbol file was there
    Extents extents;     // of its figures, in the symbol's own millimetres
};

struct DxfExportRun {
    DxfExportRun(const CommonBlock& block, std::filesystem::path root)
        : c(block), dataRoot(std::move(root)) {}

    const CommonBlock& c;
    std::filesystem::path dataRoot;
    std::map<text, ExportSymbol> symbols;
    std::vector<text> blockOrder;           // symbols in the order the BLOCKS section writes them
    std::set<std::pair<text, text>> cycles; // (symbol, the symbol it refers to back)
    std::bitset<16> levels;                 // by number, 1 to 15
    // The names an import gave levels; the others are named by number.
    LevelNames levelNames;
    std::string layerName(int level) const {
        const auto named = levelNames.find(level);
        return named != levelNames.end() ? named->second : std::to_string(level);
    }
    Extents extents; // of the ENTITIES section
    DxfExportSummary summary;
};

// Every symbol that the drawing refers to, and those they refer to, read from
// their files; the levels of all of their entities; the extents.
void collectSymbols(DxfExportRun& run);
// The box of a symbol reference's figures: the insertion point and the
// symbol's extents moved, scaled and turned to it.
Extents insertExtents(const DxfExportRun& run, const SymbolReference& symbol);

void writeDxfHeader(DxfWriter& w, const DxfExportRun& run);
void writeDxfTables(DxfWriter& w, const DxfExportRun& run);
void writeDxfBlocks(DxfWriter& w, DxfExportRun& run);
// The entities of a table that start in rows first to end - 1; `within` names
// the symbol whose rows they are (empty for the drawing).
void writeDxfEntities(DxfWriter& w, const DxfExportRun& run, const EntityTable& table, int first,
                      int end, const text& within, DxfEntityCounts& counts);

} // namespace quelmar
