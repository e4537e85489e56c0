#pragma once
// The window engine: the drawing engine of a window session, behind the same
// Engine interface as the scripted engine. SDL gives the window, the pointer
// and the keys; Cairo paints everything, through the same painter that draws
// the picture files.
//
// The engine reads the entity table of the session's COMMON block only to
// show the drawing again when the visible window changes, and the drawing's
// title and change mark for the window's title.
//
// The command menu beside the drawing belongs to the host: choosing an entry
// while a program waits for input ends that wait with the hand-over event, and
// the hand-over call then names the chosen program and its function.

#include "library/symbol_shelf.h"
#include "platform/window/command_menu.h"
#include "platform/window/figure.h"
#include "platform/window/scene.h"
#include "platform/window/screen_layout.h"
#include "platform/window/screen_painter.h"
#include "platform/window/text_window.h"
#include "platform/window/view_steps.h"
#include "state/engine.h"

#include <SDL.h>
#include <cairo.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace quelmar {

struct WindowEngineOptions {
    int width = 1280, height = 800;
};

// No display to open a window on.
class DisplayUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The window was closed and the program goes on asking for input: the host
// saves the session and ends.
class WindowClosed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class WindowEngine : public Engine {
public:
    // Throws DisplayUnavailable when no window can be opened.
    // The drawing's references are drawn from the symbol files under dataRoot.
    WindowEngine(const CommonBlock& common, EngineWindow start, const WindowEngineOptions& options,
                 const std::filesystem::path& dataRoot);
    ~WindowEngine() override;
    WindowEngine(const WindowEngine&) = delete;
    WindowEngine& operator=(const WindowEngine&) = delete;

    void call(EngineFunction function, const EngineArgs& args) override;

    // The host's side.
    EngineWindow visibleWindow() const { return scene.view().window; }
    // The drawing shown again from the entity table, in the same window or a new
    // one; a command's temporary figures go with it, as the command has ended.
    void redrawDrawing();
    void showDrawing(EngineWindow window);
    void clearTextWindow();
    // The other parts of the import shown whole under the drawing; none shows
    // the drawing alone.
    void showOtherParts(std::vector<OtherPart> parts) {
        scene.setOtherParts(parts.empty()
                                ? nullptr
                                : std::make_shared<const std::vector<OtherPart>>(std::move(parts)));
    }
    // The record of the other part whose figure was clicked between programs
    // (the wait ended with HostAction::openPart); taken once.
    std::optional<int16> takeClickedPart();
    // The wait between programs: the entry chosen from the command menu, or
    // nothing once the window closes.
    std::optional<CommandEntry> waitForCommand();
    void showRunning(const std::string& program, int16 subCommand);
    // A short note on the status line until the next key or button.
    void showNote(const std::string& note);
    // The note of a refused key, naming the key that the engine gave last.
    void noteRefusal();
    // The session's drafting settings, whose running snap the Snaps panel sets
    // and the status line shows.
    void useDraftingSettings(DraftingSettings& settings) { drafting = &settings; }
    // Called when the window refuses a key between programs, for its sound.
    void setRefusalHook(std::function<void()> hook) { refusalHook = std::move(hook); }
    bool closing() const { return closeRequested; }
    // The keyboard buffer's wait: a character, or a zero byte and a scan code.
    std::string waitForKey();
    // Lets the time pass while the window stays drawn.
    void waitSeconds(double seconds);

    // For tests: called each time the engine waits with no event queued, after
    // the window is drawn, so that a test can push the next events.
    void setIdleHook(std::function<void()> hook) { idleHook = std::move(hook); }
    SDL_Point windowPointOf(int16 x, int16 y) const;
    EnginePoint enginePointAt(SDL_Point p) const { return enginePointOf(p.x, p.y); }
    std::optional<SDL_Point> windowPointOfCommand(const std::string& label) const;
    SDL_Point windowPointOfFunctionKey(int slot) const;
    // What the window shows now.
    void saveScreen(const std::filesystem::path& png);
    std::size_t temporaryCount() const { return scene.temporaryCount(); }
    const std::optional<Dialog>& dialogShown() const { return dialog; }
    bool keysShown() const { return keysPanel; }
    bool snapsShown() const { return snapsPanel; }
    // The Snaps panel's rows and button, where they are in the window.
    SnapsPanelLayout snapsPanelShape() const;
    const std::string& runningSnapShown() const { return texts.runningSnap; }
    const std::string& noteShown() const { return texts.note; }
    const ScreenLayout& screenLayout() const { return layout; }
    std::string windowTitle() const { return SDL_GetWindowTitle(window); }

private:
    struct Pen {
        int16 mode = drawMode::permanent, lineType = 1, colour = 1;
    };
    struct ArcCentre {
        int16 x = 0, y = 0, r = 0;
    };
    // The screen (window_engine.cpp).
    void relayout(int width, int height);
    void present();
    EnginePoint enginePointOf(int px, int py) const;

    // The event pump (window_engine_events.cpp).
    void presentNowAndThen();
    void pumpWindowEvents();
    bool windowEvent(const SDL_Event& e);
    SDL_Event nextEvent();
    const SDL_Event& noted(const SDL_Event& e);
    void closingWait();
    InputEvent readInput(int16 x, int16 y);

    // The command menu in every wait and between programs (window_engine_menu.cpp).
    bool commonEvent(const SDL_Event& e);
    void choose(const CommandEntry& entry);
    void changeView(EngineWindow w);
    void showKeys(bool shown);
    void wheelStep(bool in);
    void refused();
    bool viewKeyBetweenPrograms(const SDL_Event& e);

    // The Snaps panel (window_engine_snaps.cpp).
    void showSnaps(bool shown);
    void snapsPanelEvent(const SDL_Event& e);
    void toggleSnap(std::size_t index);
    void switchRunningSnap();
    void showRunningSnap();

    // The dialogs (window_engine_dialogs.cpp).
    void flushTypedText();
    text inputLine(const text& prompt, const text& initial);
    void showMessage(const text& message);
    int16 askYesNo(const text& question);

    // The engine calls (window_engine_calls.cpp).
    void draw(Figure figure);
    Figure figureOfPen(FigureKind kind) const;
    Figure figureOfPoints(FigureKind kind, const EngineArgs& args) const;

    const CommonBlock& common;
    // Kept for the whole session, so that a redraw reads no symbol file that
    // has not changed since the last.
    SymbolShelf symbols;
    ScreenLayout layout;
    Scene scene;
    SDL_Window* window = nullptr;
    cairo_surface_t* frame = nullptr;
    cairo_t* frameCr = nullptr;
    SDL_Surface* frameSdl = nullptr;
    bool wholeWindowChanged = true;
    bool promptChanged = true, statusChanged = true, barChanged = true, menuChanged = true;

    ScreenTexts texts;
    TextWindow textWindow;
    std::optional<Dialog> dialog;
    bool keysPanel = false;
    bool snapsPanel = false;
    DraftingSettings* drafting = nullptr;
    CommandMenu menu;
    std::optional<std::size_t> running;
    bool hostWaiting = false;
    bool menuFocus = false;
    std::optional<CommandEntry> pendingChoice;
    // An action of the host chosen while a program ran: it has handed over,
    // and the action follows once the program is back at the host.
    std::optional<CommandEntry> handedOverAction;
    std::optional<int16> clickedPart;

    Pen pen;
    TextStyle textStyle;
    ArcCentre arcCentre;
    bool closeRequested = false;
    int closingWaits = 0;
    std::function<void()> idleHook;
    std::function<void()> refusalHook;
    // Where the pointer is over the drawing, for the wheel's zoom and the crosshair.
    std::optional<SDL_Point> pointerAt;
    WheelZoom wheel;
    // The last key given to a program or taken between programs, as the user knows it.
    std::string lastKey;
    Uint32 lastPresent = 0;
    std::string shownTitle;
};

} // namespace quelmar
