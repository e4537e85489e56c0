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

#include "library/layer_names.h"
#include "library/session.h"
#include "library/symbol_shelf.h"
#include "platform/host/state_file.h"
#include "platform/window/command_menu.h"
#include "platform/window/figure.h"
#include "platform/window/file_chooser_panel.h"
#include "platform/window/levels_panel.h"
#include "platform/window/open_panel.h"
#include "platform/window/plot_panel.h"
#include "platform/window/prompt_line_editor.h"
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
    // The interface scale; 0 takes it from the display's density (96 dots an
    // inch for 1).
    double uiScale = 0;
};

// The interface scale of a display of `dotsPerInch`: 1 at 96, in quarters,
// never below 1 nor above 4; 1 when the density is unknown (0 or less).
double interfaceScaleOfDensity(double dotsPerInch);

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
    // The host's question before a drawing with unsaved changes is replaced:
    // Y, N or Esc, or a click on a button; a choice from the menu meanwhile
    // (its action follows) is Cancel.
    enum class SaveAnswer { yes, no, cancel };
    SaveAnswer askSaveChanges(const text& question);
    // A short note on the status line until the next key or button.
    void showNote(const std::string& note);
    // The note of a refused key, naming the key that the engine gave last.
    void noteRefusal();
    // The session's drafting settings, whose running snap the Snaps panel sets
    // and the status line shows.
    void useDraftingSettings(DraftingSettings& settings) { drafting = &settings; }
    // The session's block, whose levels the Levels panel switches on and off
    // and makes current.
    void useLevels(CommonBlock& block) { levelsBlock = &block; }
    // The window's size and place on the screen, as the next session opens it.
    WindowPlace windowPlace() const;
    // A place remembered from the last session; one that is not known (no
    // size) leaves the window as it opened.
    void placeWindow(const WindowPlace& place);
    double interfaceScale() const { return layout.scale; }
    // Called when the window refuses a key between programs, for its sound.
    void setRefusalHook(std::function<void()> hook) { refusalHook = std::move(hook); }
    bool closing() const { return closeRequested; }
    // The keyboard buffer's wait: a character, or a zero byte and a scan code.
    std::string waitForKey();
    // Lets the time pass while the window stays drawn.
    void waitSeconds(double seconds);
    // An import's progress on the status line, until the next wait for input.
    // Every so often the window is drawn and its events are taken, so that it
    // stays alive; keys and buttons pressed meanwhile are dropped. True when
    // the user asks to stop the import: Esc, or the window closed.
    bool showImportProgress(const ImportProgress& progress);

    // The Plot panel over the drawing until Enter plots (the choices) or Esc
    // cancels (nothing).
    std::optional<PlotChoices> askPlot(const PlotChoices& start);
    // The job's drawings as pictures with their records, until one is chosen
    // by pointer, keys or its typed number (its record), or Esc cancels.
    std::optional<int16> chooseDrawing(DrawingPictures& drawings);

    // For tests: called each time the engine waits with no event queued, after
    // the window is drawn, so that a test can push the next events.
    void setIdleHook(std::function<void()> hook) { idleHook = std::move(hook); }
    // For tests: called each time an import tells its progress, before the
    // window looks for Esc.
    void setImportProgressHook(std::function<void(const ImportProgress&)> hook) {
        importProgressHook = std::move(hook);
    }
    const std::optional<ProgressShown>& progressShown() const { return texts.progress; }
    SDL_Point windowPointOf(int16 x, int16 y) const;
    EnginePoint enginePointAt(SDL_Point p) const { return enginePointOf(p.x, p.y); }
    std::optional<SDL_Point> windowPointOfCommand(const std::string& label) const;
    SDL_Point windowPointOfFunctionKey(int slot) const;
    // What the window shows now.
    void saveScreen(const std::filesystem::path& png);
    std::size_t temporaryCount() const { return scene.temporaryCount(); }
    const std::optional<Dialog>& dialogShown() const { return dialog; }
    // The message box or question shown, its box and buttons where they are
    // in the window.
    std::optional<DialogLayout> dialogShape() const;
    bool keysShown() const { return keysPanel; }
    bool snapsShown() const { return snapsPanel; }
    // The Snaps panel's rows and button, where they are in the window.
    SnapsPanelLayout snapsPanelShape() const;
    const std::string& runningSnapShown() const { return texts.runningSnap; }
    const std::string& cursorPositionShown() const { return texts.cursorPosition; }
    bool levelsShown() const { return levelsPanel; }
    // The Levels panel's rows, marks and button, where they are in the window.
    LevelsPanelLayout levelsPanelShape() const;
    const std::string& noteShown() const { return texts.note; }
    const ScreenLayout& screenLayout() const { return layout; }
    const std::optional<PlotPanel>& plotPanelShown() const { return plotPanel; }
    PlotPanelLayout plotPanelShape() const { return layoutPlotPanel(layout.drawing, layout.scale); }
    const std::optional<OpenPanel>& openPanelShown() const { return openPanel; }
    OpenPanelLayout openPanelShape() const;
    std::string windowTitle() const { return SDL_GetWindowTitle(window); }

    // The file chooser over the drawing (window_engine_chooser.cpp).
    struct FileRequest {
        std::filesystem::path dataRoot;
        std::string title;
        std::string takeLabel; // "Open", "Save"
        ChooserFilter filter = ChooserFilter::allFiles;
        std::string startFolder; // a DOS path
        std::string offeredName;
        // A file taken from the listing must open for reading, else the
        // chooser says why and stays.
        bool reading = true;
    };
    struct ChosenFile {
        std::string folder; // the DOS path of the folder listed
        std::string name;
        bool typed = false; // typed in the name field, not an entry of the listing
        // The name in the folder; a typed name with a drive is a whole DOS path.
        std::string dosPath() const;
    };
    // Nothing when cancelled.
    std::optional<ChosenFile> chooseFile(const FileRequest& request);
    // A program's two questions for the file it reads, its name and then its
    // folder, answered through the chooser: a file taken from the listing
    // answers both; a typed name answers the first, and the second is asked
    // on the prompt line with the chooser's folder offered.
    struct FileQuestions {
        std::filesystem::path dataRoot;
        std::string title;
        std::string namePrompt, pathPrompt; // how the questions start
        std::function<std::string()> startFolder;
        // The file that the program opens for these answers.
        std::function<std::filesystem::path(const std::string& name, const std::string& folder)>
            fileOf;
        // Once the file is known and opens, before the program reads it.
        std::function<void()> chosen;
    };
    void answerFileQuestions(FileQuestions questions) { fileQuestions = std::move(questions); }
    // A yes/no question of the host's own; Enter gives `byDefault`.
    bool askHostQuestion(const std::string& question, bool byDefault);
    const std::optional<FileChooserScreen>& chooserShown() const { return chooser; }
    // The file chooser's rows, field and buttons, where they are in the window.
    FileChooserLayout chooserShape() const;
    // The middle of the entry's row, while it is shown.
    std::optional<SDL_Point> windowPointOfChooserEntry(const std::string& name) const;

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
    // A panel's wait (the file chooser, Plot, Open): the whole window painted
    // again, the pointer shown, the events that are not the window's own given
    // to `onEvent` while `choosing` holds and the window stays open, then the
    // text typed meanwhile dropped and the window painted again without it.
    void holdPanel(const std::function<bool()>& choosing,
                   const std::function<void(const SDL_Event&)>& onEvent);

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

    // The Levels panel (window_engine_levels.cpp).
    void showLevels(bool shown);
    void levelsPanelEvent(const SDL_Event& e);
    void switchLevel(std::size_t index);
    LevelsShown levelsNow() const;
    // The cursor's place on the status line, in the drawing's units.
    void showCursorPosition();

    // The Plot panel (window_engine_plot.cpp) and the Open panel (window_engine_open.cpp).
    void plotPanelEvent(const SDL_Event& e);
    void openPanelEvent(const SDL_Event& e);

    // The dialogs (window_engine_dialogs.cpp).
    void flushTypedText();
    text inputLine(const text& prompt, const text& initial);
    void showMessage(const text& message);
    int16 askYesNo(const text& question, std::optional<int16> onEnter = std::nullopt);

    // The file chooser (window_engine_chooser.cpp).
    enum class ChooserStep { stay, take, cancel };
    ChooserStep chooserEvent(const SDL_Event& e, const FileRequest& request,
                             PromptLineEditor& name);
    ChooserStep chooserEnter(const FileRequest& request, PromptLineEditor& name);
    ChooserStep activateEntry(std::size_t index, const FileRequest& request,
                              PromptLineEditor& name);
    std::optional<text> fileQuestionAnswer(const text& prompt, const text& initial);

    // The engine calls (window_engine_calls.cpp).
    void draw(Figure figure);
    Figure figureOfPen(FigureKind kind) const;
    Figure figureOfPoints(FigureKind kind, const EngineArgs& args) const;

    const CommonBlock& common;
    std::filesystem::path dataRoot;
    // Kept for the whole session, so that a redraw reads no symbol file that
    // has not changed since the last.
    SymbolShelf symbols;
    ScreenLayout layout;
    Scene scene;
    SDL_Window* window = nullptr;
    double uiScale = 1;
    cairo_surface_t* frame = nullptr;
    cairo_t* frameCr = nullptr;
    SDL_Surface* frameSdl = nullptr;
    bool wholeWindowChanged = true;
    bool promptChanged = true, statusChanged = true, barChanged = true, menuChanged = true;

    ScreenTexts texts;
    TextWindow textWindow;
    std::optional<Dialog> dialog;
    bool keysPanel = false;
    std::optional<FileChooserScreen> chooser;
    std::optional<ChosenFile> chooserTook;
    std::optional<FileQuestions> fileQuestions;
    // Between the two file questions: the folder that answers the second, or
    // the one it offers after a typed name; the file of typed answers, told
    // why it did not open when the program asks again.
    std::optional<std::string> folderAnswer, folderOffer;
    std::string typedName;
    std::optional<std::pair<std::string, std::filesystem::path>> typedFile;
    bool snapsPanel = false;
    std::optional<PlotPanel> plotPanel;
    std::optional<PlotPreview> plotPreview;
    std::optional<OpenPanel> openPanel;
    DrawingPictures* openPictures = nullptr;
    DraftingSettings* drafting = nullptr;
    bool levelsPanel = false;
    CommonBlock* levelsBlock = nullptr;
    // Read when the panel opens: the names beside the drawing's file, the counts.
    LevelNames levelNames;
    LevelEntityCounts levelCounts{};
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
    std::function<void(const ImportProgress&)> importProgressHook;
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
