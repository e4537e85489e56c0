#include "platform/window/window_session.h"

#include "commands/dxf/dxf2qlm.h"
#include "commands/dxf_export/dxf_export.h"
#include "frame/frame.h"
#include "library/drawing_files.h"
#include "library/library.h"
#include "library/sound.h"
#include "library/start_program.h"
#include "platform/host/host_actions.h"
#include "platform/host/installation.h"
#include "platform/host/launcher.h"
#include "platform/host/state_file.h"
#include "platform/window/plot_file.h"
#include "platform/window/sdl_tune_player.h"
#include "platform/window/whole_import.h"
#include "runtime/dos_paths.h"
#include "state/common_values.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

namespace quelmar {

namespace {
bool soundSetting(const std::filesystem::path& dataRoot) {
    std::ifstream file(dataRoot / "settings.json");
    if (!file) {
        return true;
    }
    const auto json = nlohmann::json::parse(file, nullptr, false);
    return !(json.is_object() && json.contains("sound") && json["sound"].is_boolean() &&
             !json["sound"].get<bool>());
}

} // namespace

class WindowSession::WindowClock : public Clock {
public:
    explicit WindowClock(WindowEngine& e) : engine(e) {}
    CalendarDate today() override { return system.today(); }
    double timeOfDay() override { return system.timeOfDay(); }
    void wait(double seconds) override { engine.waitSeconds(seconds); }

private:
    WindowEngine& engine;
    SystemClock system;
};

class WindowSession::WindowKeyboard : public Keyboard {
public:
    explicit WindowKeyboard(WindowEngine& e) : engine(e) {}
    void waitForKey() override { push(engine.waitForKey()); }

private:
    WindowEngine& engine;
};

// The session's trace, written line by line to the trace file when there is
// one, so that it is whole up to a fault. A refusal's sound, whoever plays it,
// is also a note on the status line, so that it is seen with the sound off.
// A trace file that cannot be made stops the session before it starts.
class WindowSession::WindowTrace : public Trace {
public:
    WindowTrace(WindowEngine& e, const std::filesystem::path& file)
        : engine(e), toFile(file, FileTrace::Flushing::eachLine) {
        toFile.check();
    }
    void write(const std::string& line) override {
        if (line == "sound soundRefuse") {
            engine.noteRefusal();
        }
        toFile.write(line);
    }
    void finish() { toFile.finish(); }

private:
    WindowEngine& engine;
    FileTrace toFile;
};

// The window opens on a fresh block, so that nothing is read or moved before
// it is known that there is a display; the saved session follows.
WindowSession::WindowSession(const WindowSessionOptions& opts)
    : options(opts), block(newInstallationBlock()),
      windowEngine(
          std::make_unique<WindowEngine>(block, startWindow(block), opts.window, opts.dataRoot)),
      clock(std::make_unique<WindowClock>(*windowEngine)),
      keyboard(std::make_unique<WindowKeyboard>(*windowEngine)),
      tunes(std::make_unique<SdlTunePlayer>(opts.sound && soundSetting(opts.dataRoot))),
      trace(std::make_unique<WindowTrace>(*windowEngine, opts.traceFile)) {
    platform = std::make_unique<Platform>(Platform{*clock, *keyboard, *tunes, *trace, opts.dataRoot,
                                                   loadInstallationSettings(opts.dataRoot)});
    session = std::make_unique<Session>(block, *windowEngine, *platform);
    windowEngine->setRefusalHook([this] { playSound(*session, Sound::refuse); });
    session->importProgress = [this](const ImportProgress& progress) {
        if (windowEngine->showImportProgress(progress)) {
            throw ImportStopped();
        }
    };
    windowEngine->useDraftingSettings(session->drafting);
    windowEngine->useLevels(block);
    answerImportQuestions();
}

// The import's file questions come to the chooser, which starts in the DXF
// folder; once the file is known, the question of the named layers follows,
// its answer kept as the setting for the next import.
void WindowSession::answerImportQuestions() {
    windowEngine->answerFileQuestions(
        {options.dataRoot, "Import a DXF file", std::string(dxfNameQuestion),
         std::string(dxfPathQuestion), [this] { return dxfFolder(block); },
         [this](const std::string& name, const std::string& folder) {
             return dxfFileOfAnswers(options.dataRoot, name, folder);
         },
         [this] {
             const bool named = session->drafting.layerLevels != 0;
             const bool answer = windowEngine->askHostQuestion(
                 std::string("Give the named layers levels of their own? (Enter: ") +
                     (named ? "Yes" : "No") + ")",
                 named);
             session->drafting.layerLevels = answer ? 1 : 0;
         }});
}

WindowSession::~WindowSession() = default;

void WindowSession::tell(const std::string& message) {
    if (!windowEngine->closing()) {
        ShowMessage(*session, message);
    }
}

void WindowSession::save() {
    try {
        writeStateFile(stateFilePath(options.dataRoot), block, windowEngine->visibleWindow(),
                       session->drafting, windowEngine->windowPlace());
        saveFailed = false;
    } catch (const StateFileError& failed) {
        saveFailed = true;
        std::cerr << "quelmar: the session could not be saved: " << failed.what() << '\n';
        tell(std::string("The session could not be saved: ") + failed.what());
    }
}

void WindowSession::runOne(const std::string& program) {
    windowEngine->clearTextWindow();
    windowEngine->showRunning(program, block.subCommand);
    // Set by the program when it hands over to the next one.
    block.handOverFlag = 0;
    try {
        const HostRun ran = runFromHost(*session, history, program);
        if (ran.logFailure) {
            tell(std::string("The user log could not be written: ") + ran.logFailure->what());
        }
    } catch (const LaunchRefused& refused) {
        tell(refused.what());
    }
    windowEngine->redrawDrawing();
    showOtherParts();
    save();
}

void WindowSession::showOtherParts() {
    if (!wholeImport) {
        if (partsShownFor) {
            windowEngine->showOtherParts({});
            partsShownFor.reset();
        }
        return;
    }
    std::error_code missing;
    const auto written =
        std::filesystem::last_write_time(directoryFilePath(options.dataRoot, block), missing);
    const auto shownFor = std::tuple(block.drawingName, block.drawingTitle, written);
    if (partsShownFor == shownFor) {
        return;
    }
    SymbolShelf symbols(options.dataRoot);
    windowEngine->showOtherParts(otherImportParts(options.dataRoot, block, symbols));
    partsShownFor = shownFor;
}

void WindowSession::openClickedPart() {
    const std::optional<int16> record = windowEngine->takeClickedPart();
    if (!record) {
        return;
    }
    const std::vector<ImportPart> parts = importParts(options.dataRoot, block);
    const auto part = std::find_if(parts.begin(), parts.end(),
                                   [&](const ImportPart& p) { return p.record == *record; });
    if (part == parts.end()) {
        return;
    }
    int16 answer = yesNoAnswer::no;
    AskYesNo(*session, "Open " + part->title + " of " + block.drawingName + "? Y/N", answer);
    if (answer != yesNoAnswer::yes) {
        return;
    }
    try {
        openDrawingRecord(*session, history, *record);
    } catch (const RunFailure& fault) {
        text message;
        ShowErrorText(*session, fault.number, message);
    }
    drawingChanged();
}

void WindowSession::hostAction(HostAction action) {
    switch (action) {
    case HostAction::undo:
    case HostAction::redo: {
        const bool undo = action == HostAction::undo;
        if (!(undo ? history.undo(block) : history.redo(block))) {
            windowEngine->showNote(undo ? "Nothing to undo" : "Nothing to redo");
            return;
        }
        drawingChanged();
        break;
    }
    case HostAction::newDrawing:
        if (mayReplaceDrawing()) {
            startNewDrawing(*session, history);
            drawingChanged();
        }
        break;
    case HostAction::saveDrawing:
    case HostAction::openDrawing:
        if (action == HostAction::openDrawing && !mayReplaceDrawing()) {
            break;
        }
        try {
            const bool done = action == HostAction::saveDrawing
                                  ? askAndSaveDrawing(*session, history)
                                  : openFromPanel();
            if (done) {
                drawingChanged();
            }
        } catch (const RunFailure& fault) {
            text message;
            ShowErrorText(*session, fault.number, message);
        }
        break;
    case HostAction::exportDxf:
    case HostAction::plotPdf:
        writeDrawingFile(action);
        break;
    case HostAction::wholeImport:
        wholeImport = !wholeImport;
        showOtherParts();
        if (wholeImport && importParts(options.dataRoot, block).empty()) {
            windowEngine->showNote("The drawing is not a part of an import");
        }
        break;
    case HostAction::openPart:
        openClickedPart();
        break;
    case HostAction::wholeSheet: // the engine does these at once
    case HostAction::keys:
    case HostAction::snaps:
    case HostAction::levels:
    case HostAction::quit:
    case HostAction::none:
        break;
    }
}

// Yes saves as Save does, and a save refused or answered with nothing keeps
// the drawing; No lets it go; Cancel keeps it. A drawing without a title is
// asked about as "the drawing".
bool WindowSession::mayReplaceDrawing() {
    if (block.drawingChanged != drawingChangedMark) {
        return true;
    }
    const std::string title = withoutBlanksAround(block.drawingTitle);
    switch (windowEngine->askSaveChanges(
        "Save changes to " + (title.empty() ? std::string("the drawing") : title) + "?")) {
    case WindowEngine::SaveAnswer::yes:
        hostAction(HostAction::saveDrawing);
        return block.drawingChanged != drawingChangedMark;
    case WindowEngine::SaveAnswer::no:
        return true;
    case WindowEngine::SaveAnswer::cancel:
        break;
    }
    return false;
}

void WindowSession::drawingChanged() {
    windowEngine->redrawDrawing();
    showOtherParts();
    save();
}

// The chosen program, then each program that a hand-over names. An import,
// chosen between programs or while one ran, first asks about the drawing it
// would replace.
void WindowSession::runChosen(const std::string& program) {
    std::string next = program;
    while (!next.empty() && !windowEngine->closing()) {
        if (next == importProgram && !mayReplaceDrawing()) {
            return;
        }
        runOne(next);
        next.clear();
        if (block.handOverFlag == 1) {
            block.handOverFlag = 0;
            const std::string named = withoutBlanksAround(block.handOverText);
            if (commandProgram(named)) {
                next = named;
            }
        }
    }
}

// Export DXF names its file in the chooser, which keeps to the data root, so
// that the write stays there: offered, EXPORT.DXF in the folder of DXF files,
// where the import finds it. Plot to PDF names its file in the chooser too
// (offered, PLOT.PDF in the installation's folder), then takes its paper,
// scale and pens in the Plot panel, which offers the choices of the session's
// last plot. A typed name with a drive is a whole
// DOS path; any other is in the folder shown. Cancelled, nothing is written.
void WindowSession::writeDrawingFile(HostAction action) {
    const bool dxf = action == HostAction::exportDxf;
    const auto chosen = windowEngine->chooseFile(
        {options.dataRoot,
         dxf ? "Export the drawing to a DXF file" : "Plot the drawing to a PDF file", "Save",
         ChooserFilter::allFiles, dxf ? dxfFolder(block) : installationPath(block),
         dxf ? "EXPORT.DXF" : "PLOT.PDF", false});
    if (!chosen) {
        return;
    }
    std::string file = chosen->dosPath();
    if (!dxf) {
        if (!plotChoices) {
            plotChoices = PlotChoices{};
        }
        plotChoices->file = file;
        const auto plotted = windowEngine->askPlot(*plotChoices);
        if (!plotted || plotted->file.empty()) {
            return;
        }
        plotChoices = *plotted;
        file = plotted->file;
    }
    const std::string done = dxf ? "exported" : "plotted";
    try {
        const std::filesystem::path path = mapDosPath(options.dataRoot, file);
        if (dxf) {
            exportDxf(block, options.dataRoot, path);
        } else {
            writePlot(block, options.dataRoot, path, PictureFormat::pdf, plotChoices->options);
        }
        tell("The drawing was " + done + " to " + file);
    } catch (const std::runtime_error& failed) {
        tell("The drawing could not be " + done + ": " + failed.what());
    }
}

bool WindowSession::openFromPanel() {
    DrawingPictures drawings(*session, session->symbols);
    if (drawings.drawings().empty()) {
        ShowMessage(*session, noDrawingSaved);
        return false;
    }
    const auto record = windowEngine->chooseDrawing(drawings);
    if (!record) {
        return false;
    }
    openDrawingRecord(*session, history, *record);
    return true;
}

int WindowSession::run() {
    LoadedState loaded = loadSessionState(options.dataRoot);
    block = std::move(loaded.common);
    session->drafting = loaded.drafting;
    provideHostFields(block);
    windowEngine->placeWindow(loaded.place);
    windowEngine->showDrawing(loaded.window);
    try {
        if (prepareInstallation(options.dataRoot, block)) {
            // So that a mistyped --root is seen at once.
            windowEngine->showNote("New installation made in " + options.dataRoot.string());
        }
        try {
            finishCutOffJobWrites(*session);
        } catch (const RunFailure& fault) {
            text message;
            ShowErrorText(*session, fault.number, message);
        }
        try {
            WriteUserLog(*session, userLog::logedIn);
        } catch (const RunFailure& fault) {
            tell(std::string("The user log could not be written: ") + fault.what());
        }
        if (!loaded.problem.empty()) {
            tell("The saved session could not be read: " + loaded.problem + ". " +
                 (loaded.keptAside.empty() ? std::string()
                                           : "It was kept as " + loaded.keptAside.string() + ". ") +
                 "A new session has started.");
        }
        while (const auto choice = windowEngine->waitForCommand()) {
            if (choice->action != HostAction::none) {
                hostAction(choice->action);
                continue;
            }
            if (choice->subCommand != 0) {
                block.subCommand = choice->subCommand;
            }
            runChosen(choice->program);
        }
    } catch (const WindowClosed&) {
        // The program could not be brought to an end; the block is saved as it stands.
    }
    save();
    try {
        WriteUserLog(*session, userLog::logedOff);
    } catch (const RunFailure& fault) {
        std::cerr << "quelmar: the user log could not be written: " << fault.what() << '\n';
    }
    try {
        trace->finish();
    } catch (const std::runtime_error& failed) {
        std::cerr << "quelmar: " << failed.what() << '\n';
        return 1;
    }
    return saveFailed ? 1 : 0;
}

} // namespace quelmar
