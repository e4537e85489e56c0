#include "commands/dxf/drawing_files.h"
#include "commands/dxf/import_run.h"
#include "library/library.h"
#include "platform/runtime/number_forms.h"

namespace quelmar {

void SavePart(ImportRun& run) {
    CommonBlock& c = run.s.common;
    WriteHeader(run);
    SaveDrawing(run.s, run.drawingName, "PART" + integerText(run.partNumber));
    run.savedPart.clear();
    for (int row = 1; row <= c.entityCount; ++row) {
        run.savedPart.push_back(c.entities.rowBytes(row));
    }
    run.partNumber = checkedInt16(run.partNumber + 1);
    run.drawingFull = 0;
    c.entityCount = importLimit::firstEntityRow;
    ClearTableRows(c.entities, importLimit::firstEntityRow, c.entityCapacity);
    ShowPrompt(run.s, "Converting File " + run.drawingName);
}

} // namespace quelmar
