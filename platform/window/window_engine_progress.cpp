// An import's progress, shown while the import runs without waiting for
// input: the window is drawn now and then and its events taken, so that it
// repaints, its close button works and Esc stops the import.
#include "platform/window/window_engine.h"

namespace quelmar {

namespace {
// Milliseconds between looks at the window: often enough to feel at once,
// seldom enough to cost the import nothing that can be measured.
constexpr Uint32 lookInterval = 50;
} // namespace

bool WindowEngine::showImportProgress(const ImportProgress& progress) {
    texts.progress = progressShownOf(progress);
    statusChanged = true;
    if (importProgressHook) {
        importProgressHook(progress);
    }
    if (SDL_GetTicks() - lastPresent < lookInterval) {
        return closeRequested;
    }
    bool stop = false;
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        if (!windowEvent(e) && e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) {
            stop = true;
        }
    }
    present();
    return stop || closeRequested;
}

} // namespace quelmar
