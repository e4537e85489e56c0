#include "commands/dxf/import_convert.h"

#include "commands/dxf/group_reader.h"
#include "commands/dxf/import_parts.h"
#include "library/library.h"
#include "runtime/dos_paths.h"

namespace quelmar {

// The import starts a new drawing here, not when DXF2QLM starts: a run
// abandoned at a question, or stopped while scanning, leaves the host's
// drawing as it was.
void ConvertFile(ImportRun& run) {
    CommonBlock& c = run.s.common;
    run.file.open(mapTypedPath(run.s.os.dataRoot, run.dxfFile),
                  run.scanned ? &*run.scanned : nullptr);
    c.entityCount = firstDrawingRow;
    c.packedAttributes = Cell{};
    ShowPrompt(run.s, "Converting File " + run.drawingName);
    ClearTableRows(c.entities, firstDrawingRow, c.entityCapacity);
    run.keywordNext = false;
    run.sawEndOfFile = false;
    DxfKeyword keyword = DxfKeyword::other;
    if (FindSection(run, keyword) && keyword == DxfKeyword::blocks) {
        ConvertBlocks(run);
    }
    while (NextKeyword(run, keyword)) {
        ConvertEntity(run, keyword);
        if (run.drawingFull == 1) {
            SavePart(run);
        }
    }
    run.file.checkUnchanged();
    run.file.close();
}

} // namespace quelmar
