// The host's side of the window: the command menu beside the drawing, by
// pointer and keyboard in every wait, the wait between programs, and the
// drawing shown again for the host.
#include "platform/window/window_engine.h"

#include "platform/window/entity_figures.h"
#include "platform/window/key_mapping.h"
#include "runtime/failure.h"
#include "state/window_of_digit_key.h"

namespace quelmar {

namespace {
constexpr const char* hostPrompt =
    "Choose a command from the menu on the right (click it, or F12, arrows "
    "and Enter)";
} // namespace

// What every wait handles alike: the window, and the command menu by pointer
// and keyboard. True when the event is used up.
bool WindowEngine::commonEvent(const SDL_Event& e) {
    if (windowEvent(e)) {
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
        SDL_ShowCursor(layout.drawing.contains(e.motion.x, e.motion.y) ? SDL_DISABLE : SDL_ENABLE);
    }
    if (inMenu) {
        const int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
        const int y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
        if (const auto index = layout.menuEntryAt(x, y, menu.size())) {
            menu.highlight(*index);
            menuChanged = true;
            if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT &&
                menu.enabled(*index)) {
                pendingChoice = menu.entry(*index);
                menuFocus = false;
            }
        }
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
        pendingChoice = menu.chosen();
        menuFocus = false;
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

std::optional<CommandEntry> WindowEngine::waitForCommand() {
    hostWaiting = true;
    running.reset();
    if (!menu.highlighted()) {
        menu.moveHighlight(1);
    }
    texts = ScreenTexts{};
    texts.prompt = hostPrompt;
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
    }
    if (!closeRequested) {
        choice = pendingChoice;
    }
    pendingChoice.reset();
    hostWaiting = false;
    menuChanged = true;
    return choice;
}

// Between programs the wheel and the digit keys zoom and move the view as
// they do in a command; a window beyond the engine's range leaves it as it is.
bool WindowEngine::viewKeyBetweenPrograms(const SDL_Event& e) {
    std::optional<PcKey> key;
    if (e.type == SDL_MOUSEWHEEL) {
        key = pcKeyOfWheel(e.wheel.y);
    } else if (e.type == SDL_TEXTINPUT) {
        key = pcKeyOfTypedText(e.text.text);
    }
    if (!key) {
        return false;
    }
    EngineWindow w = visibleWindow();
    try {
        if (!windowOfDigitKey(static_cast<char>(key->code), w.xMin, w.yMin, w.xMax, w.yMax)) {
            return false;
        }
    } catch (const RunFailure&) {
        return true;
    }
    scene.showWindow(w, entityFigures(common));
    return true;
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

void WindowEngine::redrawDrawing() {
    scene.replaceDrawing(entityFigures(common));
}

void WindowEngine::showDrawing(EngineWindow w) {
    scene.showWindow(w, entityFigures(common));
}

void WindowEngine::clearTextWindow() {
    if (!textWindow.empty()) {
        textWindow.clearAll();
        scene.markAllChanged();
    }
}

} // namespace quelmar
