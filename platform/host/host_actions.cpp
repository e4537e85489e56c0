#include "platform/host/host_actions.h"

#include "frame/frame.h"
#include "library/drawing_files.h"
#include "library/layer_names.h"
#include "library/library.h"
#include "library/start_program.h"
#include "platform/host/arrow_symbols.h"
#include "platform/host/launcher.h"
#include "runtime/dos_paths.h"
#include "runtime/number_forms.h"
#include "runtime/record_file.h"
#include "state/common_values.h"

#include <algorithm>
#include <optional>

namespace quelmar {

namespace {
// Two less than the title column of the list, so that a title of full length still has a gap after
// it.
constexpr std::size_t titleWidth = 30;
constexpr int16 listRows = 20; // drawings a page of the text window shows
constexpr int16 textRows = 25, textColumns = 80;
constexpr int16 listColour = 15;

// Cuts or fills to exactly `width` characters, which keeps the list's columns in line: "7" at
// width 6 gets five spaces.
text padded(const text& value, std::size_t width) {
    text field = value.substr(0, width);
    field.resize(width, ' ');
    return field;
}

void showListPage(Session& s, const std::vector<DrawingRecord>& drawings, std::size_t first) {
    ClearTextWindow(s, 1, 1, textRows, textColumns);
    PrintAt(s, 1, 1,
            padded("No.", 6) + padded("Title", 32) + padded("Size", 10) + padded("Saved", 10) +
                "Name",
            listColour);
    // With 45 drawings the third page starts at index 40 and ends before 45.
    const std::size_t last = std::min(drawings.size(), first + listRows);
    for (std::size_t i = first; i < last; ++i) {
        const DrawingRecord& d = drawings[i];
        // The heading has row 1, so a full page takes rows 2 to 21. The columns before the name
        // add up to 6 + 32 + 10 + 10 = 58, and a name cut at 22 ends at column 80.
        PrintAt(s, static_cast<int16>(i - first + 2), 1,
                padded(std::to_string(d.number), 6) + padded(d.title, 32) + padded(d.size, 10) +
                    padded(d.date, 10) + d.name.substr(0, 22),
                listColour);
    }
}
} // namespace

HostRun runFromHost(Session& s, DrawingHistory& history, const std::string& program) {
    CommonBlock& c = s.common;
    // With the function the program is handed, so that a trace can be replayed.
    s.os.trace.write("start " + quotedText(installationPath(c) + "\\" + program + ".EXE") + " " +
                     std::to_string(c.subCommand));
    c.committedCount = c.entityCount;
    const bool import = program == importProgram;
    // After the run, 10 tells that the import wrote a drawing.
    if (import) {
        c.importMarker = 0;
    }
    DrawingSnapshot before = history.take(c);
    // A program that marks its operations makes each one a step; of those, only
    // the ones this run kept can be taken out again by the program itself.
    std::size_t stepsOfRun = 0;
    s.drawingSteps.begin = [&] {
        if (!DrawingHistory::holds(before, c)) {
            history.recordChange(std::move(before), c);
            ++stepsOfRun;
        }
        before = history.take(c);
    };
    s.drawingSteps.takenBack = [&] {
        if (stepsOfRun > 0 && history.dropNewestHeld(c)) {
            --stepsOfRun;
        }
        before = history.take(c);
    };
    struct StepsUnset {
        Session& session;
        ~StepsUnset() { session.drawingSteps = {}; }
    } unset{s};
    std::string last;
    try {
        last = runUntilHost(s, program);
    } catch (const LaunchRefused&) {
        history.recordChange(std::move(before), c);
        throw;
    } catch (const ImportStopped&) {
        // The run's locks went with it; its files stay as a cut-off run's.
        s.os.trace.write("import stopped");
        DrawingHistory::restore(before, c);
        try {
            if (!finishCutOffJobWrites(s, RunEnd::stopped)) {
                ShowMessage(s, importStoppedMessage);
            }
        } catch (const RunFailure& fault) {
            // The journal stays for the next start to finish.
            text message;
            ShowErrorText(s, fault.number, message);
        }
        return {};
    }
    // The log names the drawing the import wrote, before any drawing is given back.
    std::optional<RunFailure> logFailure;
    if (import && c.importMarker == 10) {
        try {
            WriteUserLog(s, userLog::opened);
        } catch (const RunFailure& fault) {
            logFailure = fault;
        }
    }
    if (import && last != redrawProgram && !DrawingHistory::holds(before, c)) {
        DrawingHistory::restore(before, c);
        ShowMessage(s, importGaveNothing);
    }
    history.recordChange(std::move(before), c);
    if (import && last == redrawProgram) {
        // The drawing in the table is the part the import saved last.
        history.markSaved(c);
    }
    if (c.exitCode != 0) {
        text message;
        ShowErrorText(s, c.exitCode, message);
        c.exitCode = 0;
    }
    return {last, logFailure};
}

void startNewDrawing(Session& s, DrawingHistory& history) {
    CommonBlock& c = s.common;
    DrawingSnapshot before = history.take(c);
    DrawingHistory::restore(DrawingHistory::emptyDrawing(), c);
    history.recordChange(std::move(before), c);
    // markSaved is not called: the saved snapshot stays the drawing last on disc, so undoing back
    // to that one still counts as saved.
    c.drawingChanged = 0;
}

SaveOutcome saveDrawingTitled(Session& s, DrawingHistory& history, const text& title,
                              const std::function<void(const text& step)>& noted) {
    CommonBlock& c = s.common;
    const auto blank = [](const text& t) { return t.find_first_not_of(' ') == text::npos; };
    if (blank(title)) {
        ShowMessage(s, blankTitleRefused);
        return SaveOutcome::blankTitle;
    }
    // One program at a time writes a job: an import may be writing this one,
    // or may have been cut off in it, and its records are made whole first.
    LockFile jobLock;
    if (!TakeFolderLock(s, jobLock, jobFolder(c), jobBusyMessage(c))) {
        return SaveOutcome::jobBusy;
    }
    FinishCutOffRun(s, jobLock);
    WriteDrawingHeader(c);
    // Between its steps "SAVE" and "SAVED" (or "KEPT") the journal holds what
    // the save still has to do.
    bool unfinished = false;
    DrawingDirectory directory(s, [&](const text& step) {
        if (jobLock.held()) {
            jobLock.appendLine(step);
        }
        if (step.rfind("SAVE ", 0) == 0) {
            unfinished = true;
        } else if (step.rfind("SAVED ", 0) == 0 || step.rfind("KEPT ", 0) == 0) {
            unfinished = false;
        }
        if (noted) {
            noted(step);
        }
    });
    try {
        // The names of the drawing's levels go with it to the record it is
        // saved under; a drawing without names leaves none there.
        const LevelNames names = LevelNamesOfDrawing(c, s.os.dataRoot);
        // A blank name would make the record a free one.
        const text name = blank(c.drawingName) ? title : c.drawingName;
        const int16 slot = directory.slotFor(name, title);
        SaveDrawingAt(s, directory, slot, name, title);
        WriteLayerNames(directory.drawingFile(slot), names);
        directory.commit();
    } catch (const RunFailure&) {
        // A save that failed part-way is finished at the next start; one
        // that put back what it changed leaves nothing to finish.
        if (jobLock.held() && !unfinished) {
            jobLock.clear();
        }
        throw;
    }
    if (jobLock.held()) {
        jobLock.clear();
    }
    history.markSaved(c);
    return SaveOutcome::saved;
}

bool finishCutOffJobWrites(Session& s, RunEnd end) {
    const std::filesystem::path folder = mapDosPath(s.os.dataRoot, jobFolder(s.common));
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return false;
    }
    LockFile jobLock;
    if (!jobLock.take(folder / lockFileName)) {
        return false;
    }
    const bool told = FinishCutOffRun(s, jobLock, end);
    removeLeftoverTemporaries(folder);
    return told;
}

void openDrawingRecord(Session& s, DrawingHistory& history, int16 record) {
    CommonBlock& c = s.common;
    // If openDrawing throws, this copy is simply dropped and the history stays as it was.
    DrawingSnapshot before = history.take(c);
    openDrawing(s, record);
    // Opening clears every row beyond the drawing; the host puts its symbols back.
    placeArrowSymbols(c);
    history.recordChange(std::move(before), c);
    history.markSaved(c);
}

std::vector<DrawingRecord> listDrawings(const Session& s) {
    std::vector<DrawingRecord> drawings;
    if (!std::filesystem::exists(directoryFilePath(s))) {
        return drawings;
    }
    const RecordFile file = directoryFile(s, RecordFile::Opening::existing);
    for (long record = directory::firstDrawingRecord; record <= file.recordCount(); ++record) {
        const RecordBytes bytes = file.read(record);
        DrawingRecord d{static_cast<int16>(record),
                        text(directory::trimmedField(bytes, directory::name)),
                        text(directory::trimmedField(bytes, directory::date)),
                        text(directory::trimmedField(bytes, directory::title)),
                        text(directory::trimmedField(bytes, directory::size))};
        if (!d.name.empty()) {
            drawings.push_back(std::move(d));
        }
    }
    return drawings;
}

bool askAndSaveDrawing(Session& s, DrawingHistory& history) {
    // An empty answer is a blank title, which Save refuses and says so.
    const auto title =
        askPromptLine(s, "Title of the drawing to save ", titleWidth, s.common.drawingTitle);
    return saveDrawingTitled(s, history, title.value_or(text())) == SaveOutcome::saved;
}

bool askAndOpenDrawing(Session& s, DrawingHistory& history) {
    const std::vector<DrawingRecord> drawings = listDrawings(s);
    if (drawings.empty()) {
        ShowMessage(s, noDrawingSaved);
        return false;
    }
    const auto listed = [&](const text& answer) {
        const real32 number = textToNumber(answer);
        return std::any_of(drawings.begin(), drawings.end(),
                           [&](const DrawingRecord& d) { return d.number == number; });
    };
    std::optional<text> chosen;
    for (std::size_t first = 0; first < drawings.size() && !chosen; first += listRows) {
        showListPage(s, drawings, first);
        const bool more = first + listRows < drawings.size();
        chosen = askPromptLine(s,
                               more ? "Number of the drawing to open (Enter: more) "
                                    : "Number of the drawing to open (Enter: none) ",
                               4, "", listed);
    }
    ClearTextWindow(s, 1, 1, textRows, textColumns);
    if (!chosen) {
        return false;
    }
    openDrawingRecord(s, history, nearestInt16(textToNumber(*chosen)));
    return true;
}

std::string windowTitleOf(const CommonBlock& c) {
    return std::string(c.drawingChanged == drawingChangedMark ? "*" : "") +
           (c.drawingTitle.empty() ? std::string("Untitled") : c.drawingTitle) + " - Quelmar";
}

} // namespace quelmar
