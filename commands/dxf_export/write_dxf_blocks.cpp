#include "commands/dxf_export/dxf_export_run.h"

namespace quelmar {

// Each symbol as a block named by the symbol's name, its base point that of
// its file and its entities in the symbol's own millimetres, so that an
// INSERT places the base point at the insertion point. A symbol without a
// file is an empty block, so that its references still name a block.
void writeDxfBlocks(DxfWriter& w, DxfExportRun& run) {
    w.text(0, "SECTION");
    w.text(2, "BLOCKS");
    for (const text& name : run.blockOrder) {
        const ExportSymbol& symbol = run.symbols.at(name);
        w.text(0, "BLOCK");
        w.text(8, "0");
        w.text(2, name);
        w.integer(70, 0);
        w.real(10, symbol.base.x);
        w.real(20, symbol.base.y);
        w.precise(30, 0);
        w.text(3, name);
        DxfEntityCounts within;
        writeDxfEntities(w, run, symbol.rows, 1, symbol.rows.rows() + 1, name, within);
        w.text(0, "ENDBLK");
        w.text(8, "0");
        ++run.summary.blocks;
        run.summary.missingSymbols += symbol.found ? 0 : 1;
    }
    w.text(0, "ENDSEC");
}

} // namespace quelmar
