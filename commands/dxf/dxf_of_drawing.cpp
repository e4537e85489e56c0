#include "commands/dxf/dxf_export_run.h"

namespace quelmar {

namespace {
// Enough for a line entity of a full table, so that the text grows rarely.
constexpr std::size_t bytesPerRow = 96;
} // namespace

std::string dxfOfDrawing(const CommonBlock& c, const std::filesystem::path& dataRoot,
                         DxfExportSummary& summary) {
    DxfExportRun run(c, dataRoot);
    collectSymbols(run);
    std::string out;
    out.reserve(static_cast<std::size_t>(std::max<int>(c.entityCount, 0)) * bytesPerRow + 4096);
    DxfWriter w(out);
    writeDxfHeader(w, run);
    writeDxfTables(w, run);
    writeDxfBlocks(w, run);
    w.text(0, "SECTION");
    w.text(2, "ENTITIES");
    writeDxfEntities(w, run, c.entities, firstDrawingRow, c.entityCount, text(),
                     run.summary.entities);
    w.text(0, "ENDSEC");
    w.text(0, "EOF");
    run.summary.bytes = out.size();
    summary = run.summary;
    return out;
}

} // namespace quelmar
