// The host's side of the window: the command menu beside the drawing, by
// pointer and keyboard in every wait, the wait between programs, and the
// drawing shown again for the host.
#include "platform/window/window_engine.h"

#include "platform/window/entity_figures.h"
#include "platform/window/key_mapping.h"
#include "platform/window/view_steps.h"

namespace quelmar {

namespace {
constexpr const char* hostPrompt =
    "Choose a command from the menu on the right (click it, or F12, arrows "
    "and Enter)";
} // namespace

// What every wait handles alike: the window, the wheel, and the command menu
// by pointer and keyboard. True when the event is used up.
bool WindowEngine::commonEvent(const SDL_Event& e) {
    if (windowEvent(e)) {
        return true;
    }
    // The Keys panel takes the next key or button, which closes it.
    if (keysPanel &&
        (e.type == SDL_KEYDOWN || e.type == SDL_TEXTINPUT || e.type == SDL_MOUSEBUTTONDOWN)) {
        showKeys(false);
        flushTypedText();
        return true;
    }
    // The Snaps and Levels panels take every key and button until they close.
    if (levelsPanel && (e.type == SDL_KEYDOWN || e.type == SDL_TEXTINPUT ||
                        e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)) {
        levelsPanelEvent(e);
        return true;
    }
    if (snapsPanel && (e.type == SDL_KEYDOWN || e.type == SDL_TEXTINPUT ||
                       e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)) {
        snapsPanelEvent(e);
        return true;
    }
    const bool inMenu = [&] {
        switch (e.type) {
        case SDL_MOUSEMOTION:
            return layout.menuPanel.contains(e.motion.x, e.motion.y);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return layout.menuPanel.contains(e.button.x, e.button.y);
        default:
            return false;
        }
    }();
    if (e.type == SDL_MOUSEMOTION) {
        const bool inDrawing = layout.drawing.contains(e.motion.x, e.motion.y);
        SDL_ShowCursor(inDrawing ? SDL_DISABLE : SDL_ENABLE);
        pointerAt =
            inDrawing ? std::optional<SDL_Point>(SDL_Point{e.motion.x, e.motion.y}) : std::nullopt;
    }
    if (e.type == SDL_MOUSEWHEEL) {
        if (e.wheel.y != 0) {
            wheelStep(e.wheel.y > 0);
        }
        return true;
    }
    if (inMenu) {
        const int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
        const int y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
        if (const auto index = layout.menuEntryAt(x, y, menu.size())) {
            menu.highlight(*index);
            menuChanged = true;
            if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT &&
                menu.enabled(*index)) {
                choose(menu.entry(*index));
            }
        }
        return true;
    }
    if (e.type == SDL_KEYDOWN && (e.key.keysym.mod & KMOD_CTRL) != 0) {
        if (const auto action = hostActionOfCtrlKey(e.key.keysym.sym)) {
            choose(menu.entry(*menu.indexOf(*action)));
            return true;
        }
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
        showSnaps(true);
        return true;
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12) {
        menuFocus = !menuFocus || hostWaiting;
        if (menuFocus && !menu.highlighted()) {
            menu.moveHighlight(1);
        }
        menuChanged = true;
        return true;
    }
    if (!(menuFocus || hostWaiting)) {
        return false;
    }
    if (e.type == SDL_TEXTINPUT) {
        return true;
    }
    if (e.type != SDL_KEYDOWN) {
        return false;
    }
    switch (e.key.keysym.sym) {
    case SDLK_UP:
        menu.moveHighlight(-1);
        break;
    case SDLK_DOWN:
        menu.moveHighlight(1);
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (const auto chosen = menu.chosen()) {
            choose(*chosen);
        }
        break;
    case SDLK_ESCAPE:
        menuFocus = false;
        break;
    default:
        break;
    }
    menuChanged = true;
    return true;
}

// The view's actions take effect at once, in every wait; the others end the
// wait (a program hands over first).
void WindowEngine::choose(const CommandEntry& entry) {
    menuFocus = false;
    switch (entry.action) {
    case HostAction::wholeSheet:
        changeView(wholeSheetWindow(common));
        break;
    case HostAction::keys:
        showKeys(true);
        break;
    case HostAction::snaps:
        showSnaps(true);
        break;
    case HostAction::levels:
        showLevels(true);
        break;
    case HostAction::quit:
        // As the window's close button: a running program is led out first.
        closeRequested = true;
        break;
    default:
        pendingChoice = entry;
        break;
    }
}

void WindowEngine::showKeys(bool shown) {
    keysPanel = shown;
    scene.markAllChanged();
}

// The view keeps what is shown: a running command's outlines, candidates and
// marks beyond the drawing's entities too.
void WindowEngine::changeView(EngineWindow w) {
    scene.showWindow(w);
    if (pointerAt) {
        scene.setCursor(enginePointOf(pointerAt->x, pointerAt->y));
    }
}

void WindowEngine::wheelStep(bool in) {
    const ViewTransform& v = scene.view();
    const double x = pointerAt ? v.engineX(pointerAt->x - layout.drawing.x + 0.5) : v.centreX();
    const double y = pointerAt ? v.engineY(pointerAt->y - layout.drawing.y + 0.5) : v.centreY();
    if (const auto w = wheel.step(visibleWindow(), x, y, in)) {
        changeView(*w);
    } else {
        showNote(in ? "The view is as close as it goes"
                    : "The view shows all that the engine's range holds");
    }
}

std::optional<CommandEntry> WindowEngine::waitForCommand() {
    if (handedOverAction && !closeRequested) {
        std::optional<CommandEntry> action;
        action.swap(handedOverAction);
        return action;
    }
    hostWaiting = true;
    running.reset();
    if (!menu.highlighted()) {
        menu.moveHighlight(1);
    }
    // A note of the host's last action stays up.
    const std::string note = texts.note;
    texts = ScreenTexts{};
    texts.prompt = hostPrompt;
    texts.note = note;
    promptChanged = statusChanged = barChanged = menuChanged = true;
    scene.setMark(std::nullopt, 1);
    std::optional<CommandEntry> choice;
    while (!closeRequested && !pendingChoice) {
        const SDL_Event e = nextEvent();
        if (viewKeyBetweenPrograms(e) || commonEvent(e)) {
            continue;
        }
        if (e.type == SDL_MOUSEMOTION && layout.drawing.contains(e.motion.x, e.motion.y)) {
            scene.setCursor(enginePointOf(e.motion.x, e.motion.y));
        }
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT &&
            layout.drawing.contains(e.button.x, e.button.y)) {
            clickedPart =
                scene.otherPartAt(e.button.x - layout.drawing.x, e.button.y - layout.drawing.y);
            if (clickedPart) {
                pendingChoice = CommandEntry{"Open part", "", 0, HostAction::openPart};
            }
        }
    }
    if (!closeRequested) {
        choice = pendingChoice;
    }
    pendingChoice.reset();
    hostWaiting = false;
    menuChanged = true;
    return choice;
}

// Between programs the digit keys zoom and move the view as they do in a
// command, held within the engine's range, Home shows the whole sheet and F1
// the Keys panel. A digit that cannot move the view further is refused.
bool WindowEngine::viewKeyBetweenPrograms(const SDL_Event& e) {
    if (keysPanel) {
        return false; // the key closes the panel
    }
    if (e.type == SDL_KEYDOWN && (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT)) == 0 &&
        (e.key.keysym.sym == SDLK_HOME || e.key.keysym.sym == SDLK_F1)) {
        if (e.key.keysym.sym == SDLK_HOME) {
            changeView(wholeSheetWindow(common));
        } else {
            showKeys(true);
        }
        return true;
    }
    if (e.type != SDL_TEXTINPUT) {
        return false;
    }
    const auto key = pcKeyOfTypedText(e.text.text);
    EngineWindow w = visibleWindow();
    if (!key || !hostWindowOfDigitKey(static_cast<char>(key->code), w)) {
        return false;
    }
    lastKey = e.text.text;
    if (w == visibleWindow()) {
        refused();
    } else {
        changeView(w);
    }
    return true;
}

void WindowEngine::noteRefusal() {
    showNote(lastKey.empty() ? std::string("Refused") : "Key " + lastKey + " refused");
}

void WindowEngine::refused() {
    if (refusalHook) {
        refusalHook();
    }
}

void WindowEngine::showRunning(const std::string& program, int16 subCommand) {
    running.reset();
    for (std::size_t i = 0; i < menu.size(); ++i) {
        const CommandEntry& e = menu.entry(i);
        if (program == e.program && (e.subCommand == 0 || e.subCommand == subCommand)) {
            running = i;
            break;
        }
    }
    texts.prompt.clear();
    promptChanged = menuChanged = true;
}

void WindowEngine::showNote(const std::string& note) {
    texts.note = note;
    statusChanged = true;
}

void WindowEngine::redrawDrawing() {
    scene.clearTemporaries();
    scene.setSheet(sheetWindow(common));
    scene.replaceDrawing(entityFigures(common, symbols));
}

void WindowEngine::showDrawing(EngineWindow w) {
    scene.setSheet(sheetWindow(common));
    scene.showWindow(w, entityFigures(common, symbols));
}

std::optional<int16> WindowEngine::takeClickedPart() {
    std::optional<int16> taken;
    taken.swap(clickedPart);
    return taken;
}

void WindowEngine::clearTextWindow() {
    if (!textWindow.empty()) {
        textWindow.clearAll();
        scene.markAllChanged();
    }
}

} // namespace quelmar
