#include "platform/host/host_actions.h"

#include "library/library.h"
#include "library/start_program.h"
#include "platform/host/launcher.h"

#include <optional>

namespace quelmar {

namespace {
constexpr const char* importProgram = "DXF2QLM";
constexpr const char* redrawProgram = "REDRAW.EXE";
} // namespace

void runFromHost(Session& s, DrawingHistory& history, const std::string& program) {
    CommonBlock& c = s.common;
    s.os.trace.write("start " + quotedText(installationPath(c) + "\\" + program + ".EXE"));
    c.committedCount = c.entityCount;
    c.handOverFlag = 0;
    const bool import = program == importProgram;
    // After the run, 10 tells that the import wrote a drawing.
    if (import) {
        c.importMarker = 0;
    }
    DrawingSnapshot before = history.take(c);
    const int16 changedBefore = c.drawingChanged;
    std::string last;
    try {
        last = runUntilHost(s, program);
    } catch (const LaunchRefused&) {
        history.recordChange(std::move(before), c);
        throw;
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
        c.drawingChanged = changedBefore;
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
    if (logFailure) {
        throw *logFailure;
    }
}

} // namespace quelmar
