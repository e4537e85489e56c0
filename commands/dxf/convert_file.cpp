#include "commands/dxf/import_convert.h"

#include "commands/dxf/convert_keyword.h"
#include "commands/dxf/group_reader.h"
#include "commands/dxf/import_parts.h"
#include "commands/dxf/import_slices.h"
#include "library/library.h"
#include "runtime/dos_paths.h"

namespace quelmar {

// The import starts a new drawing here, not when DXF2QLM starts: a run
// abandoned at a question, or stopped while scanning, leaves the host's
// drawing as it was.
void ConvertFile(ImportRun& run) {
    CommonBlock& c = run.s.common;
    run.progress = ImportProgress{};
    run.progress.stage = ImportProgress::Stage::conversion;
    run.file.open(mapTypedPath(run.s.os.dataRoot, run.dxfFile),
                  run.scanned ? &*run.scanned : nullptr);
    c.entityCount = firstDrawingRow;
    c.packedAttributes = Cell{};
    ShowPrompt(run.s, "Converting File " + run.drawingName);
    ClearTableRows(c.entities, firstDrawingRow, c.entityCapacity);
    run.keywordNext = false;
    run.sawEndOfFile = false;
    DxfKeyword keyword = DxfKeyword::other;
    run.tally = EntityTally{};
    const bool found = FindSection(run, keyword);
    if (found && keyword == DxfKeyword::blocks) {
        ConvertBlocks(run);
    }
    run.amongEntities = found && keyword == DxfKeyword::entities;
    // Taken once: a slice that is no slice goes on here from its keyword line.
    std::optional<EntityBoundary> slicesFrom = run.threads > 1 ? run.slicesFrom : std::nullopt;
    while (NextKeyword(run, keyword)) {
        if (slicesFrom && run.file.offset() == slicesFrom->keywordEnd) {
            const EntityBoundary from = *slicesFrom;
            slicesFrom.reset();
            if (ConvertSlices(run, from)) {
                break;
            }
            continue;
        }
        ConvertKeyword(run, keyword);
    }
    run.file.checkUnchanged();
    run.file.close();
}

} // namespace quelmar
