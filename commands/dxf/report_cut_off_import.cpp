/*
 * Finishes the cut-off run under its job lock, then removes leftover temporaries from the job
 * folder and the symbol folder.
 */
#include "commands/dxf/import_journal.h"
#include "library/drawing_files.h"
#include "runtime/dos_paths.h"

namespace quelmar {

void ReportCutOffImport(ImportRun& run) {
    Session& s = run.s;
    FinishCutOffRun(s, run.jobLock);
    for (const text& folder : {jobFolder(s.common), symbolFolder(s.common)}) {
        removeLeftoverTemporaries(mapDosPath(s.os.dataRoot, folder));
    }
}

} // namespace quelmar
