#pragma once
// What the host does between programs, in the window and in a script alike.

#include "library/drawing_files.h"
#include "library/session.h"
#include "platform/host/drawing_history.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quelmar {

// Shown when an import ended without a drawing and the host gave back its own.
inline constexpr const char* importGaveNothing =
    "The import made no drawing, so the drawing that was there before it is back.";

// The import, which replaces the drawing with the one it converts.
inline constexpr const char* importProgram = "DXF2QLM";

// Thrown by a host's import progress hook (Session::importProgress) to stop
// the import where it stands: runFromHost ends the run as one cut off there,
// finishes the job's files as the next start would (finishCutOffJobWrites)
// and gives back the drawing of before.
class ImportStopped : public std::runtime_error {
public:
    ImportStopped() : std::runtime_error("the import was stopped") {}
};

// Said when an import is stopped before its journal held anything.
inline constexpr const char* importStoppedMessage =
    "The import was stopped. The drawing that was there before it is back.";

// The program that an import starts once it has saved its drawing.
inline constexpr const char* redrawProgram = "REDRAW.EXE";

// Runs a command program (and what it starts) until it is back at the host:
// traces its start with the function it is handed (subCommand), lets it count the table as
// committed, and afterwards keeps the drawing of before as a step to take back when the program
// changed it. An import that did not reach the redraw of its drawing (a conversion error, or
// nothing found to convert) gets the drawing of before back, with the message
// importGaveNothing. An exit code is shown as its message and cleared; an
// import that wrote a drawing is entered in the user's activity log.
// LaunchRefused passes on, after the step is kept. An import stopped by
// ImportStopped leaves the drawing of before and says so.
struct HostRun {
    // The file of the program that started the host (redrawProgram after an
    // import that drew its drawing).
    std::string last;
    // The log could not be written; the run itself went on to its end.
    std::optional<RunFailure> logFailure;
};
HostRun runFromHost(Session& s, DrawingHistory& history, const std::string& program);

// An empty drawing without name or title; the drawing before it is a step to
// take back.
void startNewDrawing(Session& s, DrawingHistory& history);

// Shown when Save is given a blank title: a record with a blank name is a
// free record, whose drawing cannot be opened and goes with the next save.
inline constexpr const char* blankTitleRefused =
    "Nothing was saved: type a title to save the drawing under.";

enum class SaveOutcome {
    saved,
    jobBusy,    // another program writes the job
    blankTitle, // the title is empty or all blanks
};

// Saves the drawing into the job's drawing directory as the import saves its
// parts: the header rows, the drawing file and its directory record, under the
// drawing's name (the title when it has none) and this title. A record of the
// same name and title is written over. The drawing then counts as saved. The
// save's steps are noted in the job's journal (the lock file), so that a save
// cut off at any moment is finished, or said to be cut off before it wrote the
// drawing, at the next start (finishCutOffJobWrites); `noted` is told each
// step once the journal holds it, so that a test can stop the program there.
// While another program writes the job (an import holds its lock), or for a
// blank title, nothing is saved and the user is told.
SaveOutcome saveDrawingTitled(Session& s, DrawingHistory& history, const text& title,
                              const std::function<void(const text& step)>& noted = {});

// At the start of a session: when a program that wrote the job was cut off,
// finishes what it left and says so (FinishCutOffRun), and removes its
// leftover temporary files. A job that another program writes now is left to
// it. After an import that the user stopped, the same, told as stopped; true
// when there was a run to tell of.
bool finishCutOffJobWrites(Session& s, RunEnd end = RunEnd::cutOff);

// Loads the drawing of a record of the job's directory as the script directive
// `open` does; the drawing before it is a step to take back. A record that
// cannot be opened is a failure, and the drawing stays as it was.
void openDrawingRecord(Session& s, DrawingHistory& history, int16 record);

// A drawing of the job's directory, as its record describes it.
struct DrawingRecord {
    int16 number = 0;
    text name, date, title, size;
};

// The drawings of the job's directory in record order; none when the job has
// no directory yet.
std::vector<DrawingRecord> listDrawings(const Session& s);

// Open's answer in a job without drawings.
inline constexpr const char* noDrawingSaved = "No drawing has been saved in this job yet.";

// The window's questions for Save and Open, on the prompt line. Save asks for
// the title (the current one shown); an empty answer saves nothing and says
// so with blankTitleRefused. Open lists
// the drawings (number, title, size, date, name) in pages of the text window
// and asks for the number; an empty answer goes to the next page, and past the
// last page opens nothing. False when nothing was saved or opened (also when
// the job is being written by another program).
bool askAndSaveDrawing(Session& s, DrawingHistory& history);
bool askAndOpenDrawing(Session& s, DrawingHistory& history);

// The window's title: the drawing's title (or "Untitled"), marked with "*"
// while it has changes that are not saved.
std::string windowTitleOf(const CommonBlock& c);

} // namespace quelmar
