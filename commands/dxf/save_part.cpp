#include "commands/dxf/drawing_files.h"
#include "commands/dxf/import_run.h"
#include "library/library.h"
#include "platform/runtime/number_forms.h"

namespace quelmar {

void SavePart(ImportRun& run) {
    CommonBlock& c = run.s.common;
    WriteHeader(run);
    SaveDrawing(run.s, run.drawingName, "PART" + integerText(run.partNumber));
    run.savedPart.resize(static_cast<std::size_t>(c.entityCount));
    for (std::size_t i = 0; i < run.savedPart.size(); ++i) {
        run.savedPart[i] = c.entities.rowBytes(static_cast<int>(i) + 1);
    }
    run.partNumber = checkedInt16(run.partNumber + 1);
    run.drawingFull = 0;
    c.entityCount = importLimit::firstEntityRow;
    ClearTableRows(c.entities, importLimit::firstEntityRow, c.entityCapacity);
    ShowPrompt(run.s, "Converting File " + run.drawingName);
}

} // namespace quelmar
