/*
 * Counts one more row, marks the drawing full once the count passes partRows, and holds it at
 * lastRow with a message beyond that.
 */
#include "commands/dxf/import_run.h"
#include "library/library.h"

namespace quelmar {

void NextRow(ImportRun& run) {
    CommonBlock& c = run.s.common;
    c.entityCount = static_cast<int16>(c.entityCount + 1);
    if (c.entityCount > importLimit::partRows) {
        run.drawingFull = 1;
    }
    if (c.entityCount > importLimit::lastRow) {
        c.entityCount = importLimit::lastRow;
        ShowMessage(run.s, "Drawing to big!!. Rest Ignored.");
    }
}

} // namespace quelmar
