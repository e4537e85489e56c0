#include "commands/dxf_export/dxf_export_run.h"

namespace quelmar {

namespace {
// About a line entity's: the text of a full table grows once or not at all.
constexpr std::size_t bytesPerRow = 96;
} // namespace

std::string dxfOfDrawing(const CommonBlock& c, const std::filesystem::path& dataRoot,
                         DxfExportSummary& summary) {
    DxfExportRun run(c, dataRoot);
    run.levelNames = LevelNamesOfDrawing(c, dataRoot);
    collectSymbols(run);
    std::string out;
    DxfWriter w(out);
    w.expect(static_cast<std::size_t>(std::max<int>(c.entityCount, 0)) * bytesPerRow);
    writeDxfHeader(w, run);
    writeDxfTables(w, run);
    writeDxfBlocks(w, run);
    w.text(0, "SECTION");
    w.text(2, "ENTITIES");
    writeDxfEntities(w, run, c.entities, firstDrawingRow, c.entityCount, text(),
                     run.summary.entities);
    w.text(0, "ENDSEC");
    w.text(0, "EOF");
    w.finish();
    run.summary.bytes = out.size();
    summary = run.summary;
    return out;
}

} // namespace quelmar
