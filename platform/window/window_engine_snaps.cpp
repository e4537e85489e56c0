// The Snaps panel: the running snap's set and its switch, chosen in the
// window in every wait, and the running snap on the status line.
#include "platform/window/window_engine.h"

#include "state/snap_set.h"

#include <cctype>

namespace quelmar {

void WindowEngine::showSnaps(bool shown) {
    // Without the session's settings there is nothing to choose.
    snapsPanel = shown && drafting != nullptr;
    menuFocus = false;
    scene.markAllChanged();
}

SnapsPanelLayout WindowEngine::snapsPanelShape() const {
    return layoutSnapsPanel(layout.drawing, layout.scale);
}

// A click on a row or a snap's letter changes the set, Q or a click on the
// switch turns the running snap on or off; Esc, Enter, F11, the button or a
// click outside the panel closes it.
void WindowEngine::snapsPanelEvent(const SDL_Event& e) {
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        const SnapsPanelLayout p = snapsPanelShape();
        const int x = e.button.x, y = e.button.y;
        for (std::size_t i = 0; i < p.snaps.size(); ++i) {
            if (p.snaps[i].contains(x, y)) {
                toggleSnap(i);
                return;
            }
        }
        if (p.onOff.contains(x, y)) {
            switchRunningSnap();
        } else if (p.close.contains(x, y) || !p.box.contains(x, y)) {
            showSnaps(false);
        }
        return;
    }
    if (e.type == SDL_TEXTINPUT && e.text.text[0] != '\0' && e.text.text[1] == '\0') {
        const char letter = e.text.text[0];
        lastKey = e.text.text; // named by the note of a refusal
        if (std::toupper(static_cast<unsigned char>(letter)) == 'Q') {
            switchRunningSnap();
        } else if (snapBit(letter)) {
            toggleSnap(snapLetters.find(
                static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))));
        }
        return;
    }
    if (e.type == SDL_KEYDOWN) {
        switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_F11:
            showSnaps(false);
            flushTypedText();
            break;
        default:
            break;
        }
    }
}

// As the script's snap directive: a snap put in the set switches the running
// snap on; the set emptied switches it off, as there is nothing to apply.
void WindowEngine::toggleSnap(std::size_t index) {
    DraftingSettings& d = *drafting;
    const auto bit = static_cast<int16>(1 << index);
    d.runningSnaps = static_cast<int16>(d.runningSnaps ^ bit);
    if ((d.runningSnaps & bit) != 0) {
        d.runningSnapOn = 1;
    } else if (d.runningSnaps == 0) {
        d.runningSnapOn = 0;
    }
    scene.markAllChanged();
}

void WindowEngine::switchRunningSnap() {
    if (!switchRunningSnapOf(*drafting)) {
        refused();
        return;
    }
    scene.markAllChanged();
}

// The settings change in the panel, by a program's Q key or by a session read
// again: the status line follows whoever changed them.
void WindowEngine::showRunningSnap() {
    std::string shown = drafting != nullptr ? runningSnapStatus(*drafting) : std::string();
    if (shown != texts.runningSnap) {
        texts.runningSnap = std::move(shown);
        statusChanged = true;
    }
}

} // namespace quelmar
