/*
 * Writes the drawing's header from the session's common block.
 */
#include "commands/dxf/import_parts.h"

namespace quelmar {

void WriteHeader(ImportRun& run) {
    WriteDrawingHeader(run.s.common);
}

} // namespace quelmar
