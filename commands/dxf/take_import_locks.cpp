/*
 * Locks the job folder, then the symbol folder; when the second fails, the first may still be
 * held.
 */
#include "commands/dxf/import_journal.h"
#include "library/drawing_files.h"

namespace quelmar {

bool TakeImportLocks(ImportRun& run) {
    const CommonBlock& c = run.s.common;
    return TakeFolderLock(run.s, run.jobLock, jobFolder(c), jobBusyMessage(c)) &&
           TakeFolderLock(run.s, run.symbolLock, symbolFolder(c), symbolFolderBusyMessage());
}

} // namespace quelmar
