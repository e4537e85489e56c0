/*
 * Reads a code line and then its value line; false when either cannot be read.
 */
#include "commands/dxf/import_run.h"

namespace quelmar {

bool NextPair(ImportRun& run) {
    return run.file.next(run.line) && run.file.next(run.value);
}

} // namespace quelmar
