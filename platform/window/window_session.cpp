#include "platform/window/window_session.h"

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
    windowEngine->useDraftingSettings(session->drafting);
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
                       session->drafting);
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
        startNewDrawing(*session, history);
        drawingChanged();
        break;
    case HostAction::saveDrawing:
    case HostAction::openDrawing:
        try {
            const bool done = action == HostAction::saveDrawing
                                  ? askAndSaveDrawing(*session, history)
                                  : askAndOpenDrawing(*session, history);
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
    case HostAction::quit:
    case HostAction::none:
        break;
    }
}

void WindowSession::drawingChanged() {
    windowEngine->redrawDrawing();
    showOtherParts();
    save();
}

// The chosen program, then each program that a hand-over names.
void WindowSession::runChosen(const std::string& program) {
    std::string next = program;
    while (!next.empty() && !windowEngine->closing()) {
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

// Export DXF and Plot to PDF name their file on the prompt line, a DOS path,
// so that the write stays in the data root: offered, EXPORT.DXF in the folder
// of DXF files, where the import finds it, and PLOT.PDF in the installation's.
// An empty answer writes nothing.
void WindowSession::writeDrawingFile(HostAction action) {
    const bool dxf = action == HostAction::exportDxf;
    const auto file = askPromptLine(
        *session, dxf ? "Export the drawing to the DXF file " : "Plot the drawing to the PDF file ",
        60, dxf ? dxfFolder(block) + "\\EXPORT.DXF" : installationPath(block) + "\\PLOT.PDF", {});
    if (!file) {
        return;
    }
    const std::string done = dxf ? "exported" : "plotted";
    try {
        const std::filesystem::path path = mapDosPath(options.dataRoot, *file);
        if (dxf) {
            exportDxf(block, options.dataRoot, path);
        } else {
            writePlot(block, options.dataRoot, path, PictureFormat::pdf, {});
        }
        tell("The drawing was " + done + " to " + *file);
    } catch (const std::runtime_error& failed) {
        tell("The drawing could not be " + done + ": " + failed.what());
    }
}

int WindowSession::run() {
    LoadedState loaded = loadSessionState(options.dataRoot);
    block = std::move(loaded.common);
    session->drafting = loaded.drafting;
    provideHostFields(block);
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
