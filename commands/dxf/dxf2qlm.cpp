#include "commands/dxf/dxf2qlm.h"

#include "commands/dxf/import_convert.h"
#include "commands/dxf/import_journal.h"
#include "commands/dxf/import_parts.h"
#include "commands/dxf/import_scan.h"
#include "commands/dxf/import_summary.h"
#include "frame/frame.h"
#include "library/drawing_files.h"
#include "library/library.h"
#include "library/start_program.h"
#include "runtime/available_cores.h"
#include "runtime/dos_paths.h"
#include "runtime/number_forms.h"
#include "state/drawing_rows.h"

#include <numbers>
#include <string>

namespace quelmar {

namespace {
constexpr std::size_t nameField = 8, pathField = 60;

text folderWithSeparator(text folder) {
    if (folder.empty() || folder.back() != '\\') {
        folder += '\\';
    }
    return folder;
}

text askFor(Session& s, std::string_view question, std::size_t field) {
    return askPromptLine(s, text(question), field, {}).value_or(text());
}

// Asks for the file until one can be opened; an empty answer goes back to the host.
void askForFile(ImportRun& run) {
    Session& s = run.s;
    while (true) {
        const text typed = askFor(s, dxfNameQuestion, nameField);
        if (typed.empty()) {
            leaveToHost(s);
        }
        const text path = askFor(s, dxfPathQuestion, pathField);
        if (path.empty()) {
            leaveToHost(s);
        }
        if (DxfReader::canOpen(dxfFileOfAnswers(s.os.dataRoot, typed, path))) {
            run.drawingName = dxfDrawingName(typed);
            run.dxfFile = folderWithSeparator(path) + run.drawingName;
            return;
        }
    }
}

[[noreturn]] void startRedraw(ImportRun& run) {
    CommitDirectory(run);
    EndJournal(run);
    refreshFreeEntities(run.s.common);
    startProgram(run.s, installationPath(run.s.common) + "\\REDRAW.EXE");
}

// A file cut short (in a copy, say) still imports as far as it goes, and the
// user is told.
void reportEarlyEnd(ImportRun& run, int partsWritten) {
    if (!run.sawEndOfFile) {
        ShowMessage(run.s, "The DXF file ended early, without its EOF line. Parts written: " +
                               std::to_string(partsWritten));
    }
}

// The last part is saved and the redraw started; when nothing followed the
// part saved last, that part is the drawing the redraw gets. Parts that an
// earlier import of the same file left beyond the last one go.
[[noreturn]] void finishImport(ImportRun& run) {
    Session& s = run.s;
    CommonBlock& c = s.common;
    if (c.entityCount == firstDrawingRow && run.partNumber == 1) {
        EndJournal(run);
        reportEarlyEnd(run, 0);
        ReportImportSummary(run);
        refreshFreeEntities(c);
        ShowPrompt(s, "Nothing found to convert. Press any key");
        text key;
        WaitKey(s, key);
        leaveToHost(s);
    }
    if (c.entityCount == firstDrawingRow) {
        for (std::size_t i = 0; i < run.savedPart.size(); ++i) {
            c.entities.setRowBytes(static_cast<int>(i) + 1, run.savedPart[i]);
        }
        c.entityCount = static_cast<int16>(run.savedPart.size());
        run.partNumber = checkedInt16(run.partNumber - 1);
    } else {
        SaveCurrentPart(run);
    }
    FreePartsAfter(*run.directory, run.drawingName, run.partNumber);
    reportEarlyEnd(run, run.partNumber);
    ReportImportSummary(run);
    startRedraw(run);
}

// DXF2QLM's own error trap: every failure of the import ends here. Files
// already written stay, and so do the records of the parts saved, each
// written when its part was.
[[noreturn]] void conversionError(ImportRun& run, const RunFailure& fault) {
    Session& s = run.s;
    try {
        EndJournal(run);
    } catch (const RunFailure&) {
    }
    refreshFreeEntities(s.common);
    const text cause = run.file.foundChanged() ? text(fileChangedCause) : run.stopCause;
    if (!cause.empty()) {
        ShowMessage(s, cause);
    }
    // What was converted before the stop, once the conversion had begun.
    if (run.scanned) {
        ReportImportSummary(run);
    }
    ShowPrompt(s,
               "Convertion error. System Stopped. Please note error." + integerText(fault.number));
    text key;
    WaitKey(s, key);
    leaveToHost(s);
}
} // namespace

std::filesystem::path dxfFileOfAnswers(const std::filesystem::path& dataRoot, const text& name,
                                       const text& folder) {
    try {
        return mapTypedPath(dataRoot, folderWithSeparator(folder) + dxfDrawingName(name));
    } catch (const RunFailure&) {
        return {};
    }
}

text dxfDrawingName(const text& typed) {
    const bool extension = typed.find(".DXF") != text::npos || typed.find(".dxf") != text::npos;
    return extension ? typed : typed + ".DXF";
}

void runDxf2qlm(Session& s) {
    ImportRun run(s);
    run.threads = s.os.importThreads != 0 ? s.os.importThreads : availableCores();
    run.sliceBytes = s.os.importSliceBytes;
    try {
        checkHostMarker(s);
        s.common.piValue = std::numbers::pi_v<real32>;
        if (!TakeImportLocks(run)) {
            leaveToHost(s);
        }
        ReportCutOffImport(run);
        askForFile(run);
        NoteInJournal(run, "IMPORT " + run.drawingName);
        ScanFile(run);
        ComputeScale(run);
        ConvertFile(run);
        finishImport(run);
    } catch (const RunFailure& fault) {
        conversionError(run, fault);
    }
}

} // namespace quelmar
