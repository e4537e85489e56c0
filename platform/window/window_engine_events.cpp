// The event pump: waiting for the next event while the screen stays
// presented, the window's own events, and the waits of the running program
// for an input event, a key or the time to pass.
#include "platform/window/window_engine.h"

#include "platform/window/key_mapping.h"

#include <algorithm>

namespace quelmar {

namespace {
// While the window closes, a program that keeps asking is answered this many
// times (hand-over, empty answers, no) before it is stopped.
constexpr int closingAnswers = 8;
constexpr Uint32 presentInterval = 50; // milliseconds between screens while a program draws
constexpr Uint32 idleWait = 250;

InputEvent keyEvent(PcKey key) {
    return {key.code, key.scan, pointerButton::none, inputEvent::key};
}
} // namespace

void WindowEngine::presentNowAndThen() {
    if (SDL_GetTicks() - lastPresent >= presentInterval) {
        pumpWindowEvents();
        present();
    }
}

bool WindowEngine::windowEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        closeRequested = true;
        return true;
    }
    if (e.type != SDL_WINDOWEVENT) {
        return false;
    }
    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        relayout(e.window.data1, e.window.data2);
    } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        wholeWindowChanged = true;
    }
    return true;
}

// Only the window's own events are taken; keys and the pointer wait their turn.
void WindowEngine::pumpWindowEvents() {
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_SYSWMEVENT) == 1) {
        windowEvent(e);
    }
}

void WindowEngine::holdPanel(const std::function<bool()>& choosing,
                             const std::function<void(const SDL_Event&)>& onEvent) {
    scene.markAllChanged();
    SDL_ShowCursor(SDL_ENABLE);
    while (!closeRequested && choosing()) {
        const SDL_Event e = nextEvent();
        if (!windowEvent(e)) {
            onEvent(e);
        }
    }
    flushTypedText();
    scene.markAllChanged();
}

SDL_Event WindowEngine::nextEvent() {
    // A program that waits for input has ended its import.
    if (texts.progress) {
        texts.progress.reset();
        statusChanged = true;
    }
    present();
    SDL_Event e;
    for (;;) {
        if (SDL_PollEvent(&e) == 1) {
            return noted(e);
        }
        if (idleHook) {
            idleHook();
            present();
            if (SDL_PollEvent(&e) == 1) {
                return noted(e);
            }
        }
        if (SDL_WaitEventTimeout(&e, static_cast<int>(idleWait)) == 1) {
            return noted(e);
        }
    }
}

// A note stays until the user types, presses a key or a button, or turns the
// wheel after it.
const SDL_Event& WindowEngine::noted(const SDL_Event& e) {
    if (!texts.note.empty() && (e.type == SDL_KEYDOWN || e.type == SDL_TEXTINPUT ||
                                e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEWHEEL)) {
        texts.note.clear();
        statusChanged = true;
    }
    return e;
}

void WindowEngine::closingWait() {
    if (++closingWaits > closingAnswers) {
        throw WindowClosed("the window was closed while a program still waited for input");
    }
}

InputEvent WindowEngine::readInput(int16 x, int16 y) {
    for (;;) {
        if (closeRequested || pendingChoice) {
            if (closeRequested) {
                closingWait();
            }
            return {x, y, pointerButton::none, inputEvent::handOver};
        }
        SDL_Event e = nextEvent();
        if (commonEvent(e)) {
            continue;
        }
        switch (e.type) {
        case SDL_MOUSEMOTION: {
            if (!layout.drawing.contains(e.motion.x, e.motion.y)) {
                break;
            }
            // Moves that queued up while the last one was handled count as one.
            SDL_PumpEvents();
            SDL_Event later;
            while (SDL_PeepEvents(&later, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
                   later.type == SDL_MOUSEMOTION &&
                   layout.drawing.contains(later.motion.x, later.motion.y)) {
                SDL_PeepEvents(&later, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION);
                e = later;
            }
            const EnginePoint at = enginePointOf(e.motion.x, e.motion.y);
            scene.setCursor(at);
            return {at.x, at.y, pointerButton::none, inputEvent::pointer};
        }
        case SDL_MOUSEBUTTONDOWN: {
            if (const auto slot = layout.functionSlotAt(e.button.x, e.button.y)) {
                lastKey = "F" + std::to_string(*slot + 1);
                return {0, static_cast<int16>(scanCode::f1 + *slot), pointerButton::none,
                        inputEvent::key};
            }
            if (!layout.drawing.contains(e.button.x, e.button.y) ||
                (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT)) {
                break;
            }
            const EnginePoint at = enginePointOf(e.button.x, e.button.y);
            scene.setCursor(at);
            lastKey.clear();
            return {at.x, at.y,
                    e.button.button == SDL_BUTTON_LEFT ? pointerButton::accept
                                                       : pointerButton::leave,
                    inputEvent::pointer};
        }
        case SDL_KEYDOWN:
            if (const auto key = pcKeyOfKeyDown(e.key.keysym.sym)) {
                lastKey = SDL_GetKeyName(e.key.keysym.sym);
                return keyEvent(*key);
            }
            break;
        case SDL_TEXTINPUT:
            if (const auto key = pcKeyOfTypedText(e.text.text)) {
                lastKey = e.text.text;
                return keyEvent(*key);
            }
            break;
        default:
            break;
        }
    }
}

std::string WindowEngine::waitForKey() {
    for (;;) {
        if (closeRequested) {
            closingWait();
            return keyboardText(*pcKeyByName("Esc"));
        }
        const SDL_Event e = nextEvent();
        if (commonEvent(e)) {
            continue;
        }
        const std::optional<PcKey> key = pcKeyOfEvent(e);
        if (key) {
            return keyboardText(*key);
        }
    }
}

void WindowEngine::waitSeconds(double seconds) {
    const Uint32 end = SDL_GetTicks() + static_cast<Uint32>(std::max(0.0, seconds) * 1000);
    present();
    while (!closeRequested && static_cast<Sint32>(end - SDL_GetTicks()) > 0) {
        SDL_Delay(std::min<Uint32>(10, end - SDL_GetTicks()));
        pumpWindowEvents();
        present();
    }
}

} // namespace quelmar
