#include "commands/dxf_export/dxf_export_run.h"
#include "state/drawing_rows.h"
#include "state/line_types.h"

#include <string>

namespace quelmar {

namespace {
constexpr long alignedDashes = 65; // group 72: the pattern is aligned to the ends, 'A'
constexpr long layerColour = 7;

void startTable(DxfWriter& w, const char* name, long entries) {
    w.text(0, "TABLE");
    w.text(2, name);
    w.integer(70, entries);
}

// Dashes as positive lengths, gaps as negative ones, dots as 0.
void writeLineType(DxfWriter& w, int lineType) {
    const std::span<const double> dashes = lineTypeDashes(lineType);
    double total = 0;
    for (const double length : dashes) {
        total += length;
    }
    w.text(0, "LTYPE");
    w.text(2, lineTypeName(lineType));
    w.integer(70, 0);
    w.text(3, lineTypeDescription(lineType));
    w.integer(72, alignedDashes);
    w.integer(73, static_cast<long>(dashes.size()));
    w.precise(40, total);
    for (std::size_t i = 0; i < dashes.size(); ++i) {
        w.precise(49, i % 2 == 0 ? dashes[i] : -dashes[i]);
    }
}

// A level switched off is a layer switched off: its colour negative.
void writeLayer(DxfWriter& w, const std::string& name, bool on) {
    w.text(0, "LAYER");
    w.text(2, name);
    w.integer(70, 0);
    w.integer(62, on ? layerColour : -layerColour);
    w.text(6, lineTypeName(solidLineType));
}
} // namespace

// Layer 0, which DXF requires and the block definitions stand on, and one
// layer for each level in use, named by its number or by the name an
// import gave it.
void writeDxfTables(DxfWriter& w, const DxfExportRun& run) {
    w.text(0, "SECTION");
    w.text(2, "TABLES");
    startTable(w, "LTYPE", lastLineType);
    for (int type = solidLineType; type <= lastLineType; ++type) {
        writeLineType(w, type);
    }
    w.text(0, "ENDTAB");
    startTable(w, "LAYER", static_cast<long>(run.levels.count()) + 1);
    writeLayer(w, "0", true);
    for (int level = 1; level < static_cast<int>(run.levels.size()); ++level) {
        if (run.levels.test(static_cast<std::size_t>(level))) {
            writeLayer(w, run.layerName(level), levelSwitchedOn(run.c, level));
        }
    }
    w.text(0, "ENDTAB");
    startTable(w, "STYLE", 1);
    w.text(0, "STYLE");
    w.text(2, "STANDARD");
    w.integer(70, 0);
    w.precise(40, 0);
    w.precise(41, 1);
    w.precise(50, 0);
    w.integer(71, 0);
    w.precise(42, 2.5);
    w.text(3, "txt");
    w.text(0, "ENDTAB");
    w.text(0, "ENDSEC");
}

} // namespace quelmar
