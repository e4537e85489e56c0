#include "library/drawing_files.h"
#include "library/library.h"

#include <sstream>

namespace quelmar {

namespace {
struct CutOffRun {
    text drawingName;
    int lastPart = 0;  // the last part whose step "PART" was noted
    int16 placing = 0; // the record that a part's file was placed into after it
};

CutOffRun readJournal(const std::string& journal) {
    CutOffRun run;
    for (const std::string& line : journalLines(journal)) {
        std::istringstream words(line);
        std::string step;
        words >> step;
        if (step == "IMPORT") {
            std::getline(words >> std::ws, run.drawingName);
        } else if (step == "SLOT") {
            words >> run.placing;
        } else if (step == "PART") {
            words >> run.lastPart;
            run.placing = 0;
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
} // namespace

void FinishCutOffRun(Session& s, LockFile& jobLock) {
    if (!jobLock.held()) {
        return;
    }
    const std::string journal = jobLock.contents();
    if (journal.empty()) {
        return;
    }
    FinishCutOffSaves(s, journal);
    CutOffRun cut = readJournal(journal);
    // The record was free when the part's file took its place: in use now, it
    // is that part's.
    if (cut.placing != 0 && DrawingDirectory(s).inUse(cut.placing)) {
        ++cut.lastPart;
    }
    ShowMessage(s,
                "The import of " + cut.drawingName + " was cut off " + partsWritten(cut.lastPart));
    jobLock.clear();
}

} // namespace quelmar
