#include "commands/dxf/import_run.h"
#include "library/drawing_files.h"
#include "library/library.h"
#include "runtime/dos_paths.h"

#include <sstream>

namespace quelmar {

namespace {
struct CutOffRun {
    text drawingName;
    int lastPart = 0;     // the last part whose record was written
    int16 pending = 0;    // the record that a part was being saved into
    bool placing = false; // its old record, if any, was freed by then
};

CutOffRun readJournal(const std::string& journal) {
    CutOffRun run;
    std::istringstream lines(journal);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string step;
        words >> step;
        if (step == "IMPORT") {
            std::getline(words >> std::ws, run.drawingName);
        } else if (step == "FREE" || step == "SLOT") {
            words >> run.pending;
            run.placing = step == "SLOT";
        } else if (step == "PART") {
            words >> run.lastPart;
            run.pending = 0;
        }
    }
    return run;
}

text partsWritten(int lastPart) {
    if (lastPart == 0) {
        return "before it wrote a part.";
    }
    if (lastPart == 1) {
        return "after it wrote part 1.";
    }
    return "after it wrote parts 1 to " + std::to_string(lastPart) + ".";
}

// The part being saved when the run stopped. A record in use is the old one
// until the record was free, and the new part after: that part was written
// whole. A free record leaves its drawing file, old or new, without a record.
void settlePendingPart(ImportRun& run, CutOffRun& cut) {
    Session& s = run.s;
    const DrawingDirectory directory(s);
    if (directory.inUse(cut.pending)) {
        cut.lastPart += cut.placing ? 1 : 0;
        return;
    }
    std::error_code ignored;
    std::filesystem::remove(drawingFilePath(s, cut.pending), ignored);
}
} // namespace

void ReportCutOffImport(ImportRun& run) {
    Session& s = run.s;
    if (run.jobLock.held()) {
        const std::string journal = run.jobLock.contents();
        if (!journal.empty()) {
            CutOffRun cut = readJournal(journal);
            if (cut.pending != 0) {
                settlePendingPart(run, cut);
            }
            ShowMessage(s, "The import of " + cut.drawingName + " was cut off " +
                               partsWritten(cut.lastPart));
            run.jobLock.clear();
        }
    }
    for (const text& folder : {jobFolder(s.common), symbolFolder(s.common)}) {
        removeLeftoverTemporaries(mapDosPath(s.os.dataRoot, folder));
    }
}

} // namespace quelmar
