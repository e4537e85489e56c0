/*
 * Hands the import run's common block on to WriteDrawingHeader.
 */
#include "commands/dxf/import_run.h"

namespace quelmar {

void WriteHeader(ImportRun& run) {
    WriteDrawingHeader(run.s.common);
}

} // namespace quelmar
