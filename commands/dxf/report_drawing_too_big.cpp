/*
 * Moves entityCount to the last permitted row, then tells the user the rest is ignored.
 */
#include "commands/dxf/import_rows.h"
#include "library/library.h"

namespace quelmar {

void ReportDrawingTooBig(ImportRun& run) {
    run.s.common.entityCount = importLimit::lastRow;
    ShowMessage(run.s, "Drawing to big!!. Rest Ignored.");
}

} // namespace quelmar
