#pragma once
// The window session: the host of the package in a window, standing in for the
// host menu program. It keeps the COMMON block, offers the commands in the
// menu beside the drawing, starts the chosen program and the one a hand-over
// names next, shows the message of an exit code, and saves the session to the
// state file of the data root whenever a program hands back and when the
// window closes; the next session goes on from there.

#include "library/session.h"
#include "platform/host/drawing_history.h"
#include "platform/window/window_engine.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

namespace quelmar {

struct WindowSessionOptions {
    std::filesystem::path dataRoot;
    // Not empty: every line of the trace is written there at once, the same
    // trace that a scripted session writes.
    std::filesystem::path traceFile;
    // Off here or in <data root>/settings.json ("sound": false): no cues.
    bool sound = true;
    WindowEngineOptions window;
};

class WindowSession {
public:
    // Throws DisplayUnavailable when no window can be opened; nothing has
    // been read or written then.
    explicit WindowSession(const WindowSessionOptions& options);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // Until the window closes. 0, or 1 when the session could not be saved.
    int run();

    const CommonBlock& common() const { return block; }
    const DraftingSettings& drafting() const { return session->drafting; }
    WindowEngine& engine() { return *windowEngine; }

private:
    class WindowClock;
    class WindowKeyboard;
    class WindowTrace;

    void runChosen(const std::string& program);
    void runOne(const std::string& program);
    void hostAction(HostAction action);
    void writeDrawingFile(HostAction action);
    void answerImportQuestions();
    // Open's pictures of the job's drawings; false when none was opened.
    bool openFromPanel();
    // The drawing shown and the session saved after the host changed the drawing.
    void drawingChanged();
    // Whether the drawing in the table may be replaced, asked when it has unsaved changes.
    bool mayReplaceDrawing();
    // The other parts of the drawing's import under it, while the whole import
    // is shown; read again from their files each time.
    void showOtherParts();
    void openClickedPart();
    void save();
    void tell(const std::string& message);

    WindowSessionOptions options;
    CommonBlock block;
    std::unique_ptr<WindowEngine> windowEngine;
    std::unique_ptr<WindowClock> clock;
    std::unique_ptr<WindowKeyboard> keyboard;
    std::unique_ptr<TunePlayer> tunes;
    std::unique_ptr<WindowTrace> trace;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Session> session;
    DrawingHistory history;
    bool saveFailed = false;
    std::optional<PlotChoices> plotChoices;
    bool wholeImport = false;
    // What the other parts shown were read for: the drawing's name and title
    // and the time its directory was last written, so that a command that
    // changes none of them reads no part again.
    std::optional<std::tuple<text, text, std::filesystem::file_time_type>> partsShownFor;
};

} // namespace quelmar
