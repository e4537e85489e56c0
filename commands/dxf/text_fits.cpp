/*
 * Tells whether a text's rows fit: from row 10, 3 rows end at 12, which may equal lastRow.
 */
#include "commands/dxf/import_rows.h"
#include "library/library.h"

namespace quelmar {

bool TextFits(ImportRun& run, int first, int rows) {
    if (first + rows - 1 > importLimit::lastRow) {
        ShowMessage(run.s, "Drawing to big!!. Rest Ignored.");
        return false;
    }
    return true;
}

} // namespace quelmar
