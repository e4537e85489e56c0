#include "commands/dxf/import_run.h"
#include "library/drawing_files.h"
#include "library/library.h"
#include "runtime/dos_paths.h"

namespace quelmar {

namespace {
// A folder that does not exist has no lock: nothing can be written there, and
// the run fails when it tries.
bool takeLock(ImportRun& run, LockFile& lock, const text& folder, const text& busy) {
    const std::filesystem::path mapped = mapDosPath(run.s.os.dataRoot, folder);
    std::error_code error;
    if (!std::filesystem::is_directory(mapped, error)) {
        return true;
    }
    if (lock.take(mapped / lockFileName)) {
        return true;
    }
    ShowMessage(run.s, busy);
    return false;
}
} // namespace

bool TakeImportLocks(ImportRun& run) {
    const CommonBlock& c = run.s.common;
    return takeLock(run, run.jobLock, jobFolder(c),
                    "Job " + c.jobDir + " is being written by another program. Try again later.") &&
           takeLock(run, run.symbolLock, symbolFolder(c),
                    "The symbol folder is being written by another program. Try again later.");
}

} // namespace quelmar
