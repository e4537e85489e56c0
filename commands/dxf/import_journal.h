#pragma once
// The locks that the import holds for its run and the journal it keeps in
// the job's lock file, and the finishing of a run that was cut off.

#include "commands/dxf/import_run.h"
#include "runtime/platform_types.h"

namespace quelmar {

// The journal in the job's lock file, one line a step: "IMPORT name" when the
// conversion starts, the steps that the directory notes while each part is
// saved (DrawingDirectory), and "PART k n" once part k is saved into record
// n. It is emptied when the run ends.
inline void NoteInJournal(ImportRun& run, const text& line) {
    if (run.jobLock.held()) {
        run.jobLock.appendLine(line);
    }
}
inline void EndJournal(ImportRun& run) {
    if (run.jobLock.held()) {
        run.jobLock.clear();
    }
}
// Takes the locks of the job folder and of the symbol folder, where they
// exist; false, after a message, when another program holds one.
bool TakeImportLocks(ImportRun& run);
// After a run that was cut off: finishes its directory writes from the
// journal (FinishCutOffSaves), says which parts it wrote, and empties the
// journal. Leftover temporary files of both folders are removed in any case.
void ReportCutOffImport(ImportRun& run);

} // namespace quelmar
