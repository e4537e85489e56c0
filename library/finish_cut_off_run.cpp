#include "library/drawing_files.h"
#include "library/library.h"

#include <sstream>

namespace quelmar {

namespace {
struct CutOffRun {
    bool import = false;
    text drawingName;  // of the import, or of the save that the host began
    int lastPart = 0;  // the last part whose step "PART" was noted
    int16 placing = 0; // the record that a drawing was being saved into after it
};

CutOffRun readJournal(const std::string& journal) {
    CutOffRun run;
    for (const std::string& line : journalLines(journal)) {
        std::istringstream words(line);
        std::string step;
        words >> step;
        if (step == "IMPORT") {
            run.import = true;
            std::getline(words >> std::ws, run.drawingName);
        } else if (step == "SAVING" && !run.import) {
            std::string record;
            words >> record;
            std::getline(words >> std::ws, run.drawingName);
        } else if (step == "SAVE" || step == "SLOT") {
            // SLOT alone in the journal of an earlier version, which did not
            // note SAVE.
            words >> run.placing;
        } else if (step == "KEPT") {
            // The file could not take its place: the old record is back.
            run.placing = 0;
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

bool FinishCutOffRun(Session& s, LockFile& jobLock, RunEnd end) {
    if (!jobLock.held()) {
        return false;
    }
    const std::string journal = jobLock.contents();
    if (journal.empty()) {
        return false;
    }
    FinishCutOffSaves(s, journal);
    const CutOffRun cut = readJournal(journal);
    // Finishing the save that was cut off has made its record the new one.
    const bool saved = cut.placing != 0 && DrawingDirectory(s).inUse(cut.placing);
    if (cut.import) {
        ShowMessage(s, "The import of " + cut.drawingName +
                           (end == RunEnd::stopped ? " was stopped " : " was cut off ") +
                           partsWritten(cut.lastPart + (saved ? 1 : 0)));
    } else if (!cut.drawingName.empty()) {
        ShowMessage(s,
                    "The save of " + cut.drawingName +
                        (saved ? text(" was cut off and has now been finished.")
                               : text(" was cut off before it wrote the drawing. Save it again.")));
    }
    jobLock.clear();
    return cut.import || !cut.drawingName.empty();
}

} // namespace quelmar
