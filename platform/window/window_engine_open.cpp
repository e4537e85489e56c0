// The Open panel's wait: a drawing chosen by pointer, keys or number.
#include "platform/window/window_engine.h"

#include "platform/window/key_mapping.h"

namespace quelmar {

// Runs the choice of a saved drawing as one wait. chooseDrawing fills the panel with the drawings'
// numbers, holdPanel passes events to openPanelEvent until the panel leaves its choosing state,
// and the end state becomes a number or nothing. The layout is worked out anew at each call from
// the count and the highlighted card, so it follows every move of the highlight.
OpenPanelLayout WindowEngine::openPanelShape() const {
    return layoutOpenPanel(layout.drawing,
                           openPictures != nullptr ? openPictures->drawings().size() : 0,
                           openPanel ? openPanel->highlighted() : 0, layout.scale);
}

std::optional<int16> WindowEngine::chooseDrawing(DrawingPictures& drawings) {
    if (closeRequested) {
        closingWait();
        return std::nullopt;
    }
    std::vector<int16> records;
    for (const DrawingRecord& d : drawings.drawings()) {
        records.push_back(d.number);
    }
    openPanel.emplace(std::move(records));
    // Points at the caller's object, so it is cleared again after the wait; while it is null,
    // openPanelShape counts no drawings.
    openPictures = &drawings;
    holdPanel([this] { return openPanel->state() == OpenPanel::State::choosing; },
              [this](const SDL_Event& e) { openPanelEvent(e); });
    // Copied because the reset below destroys the panel, while its state and choice are still to
    // be read.
    const OpenPanel ended = *openPanel;
    openPanel.reset();
    openPictures = nullptr;
    // A request to close the window wins over a drawing accepted in the same wait.
    if (closeRequested || ended.state() != OpenPanel::State::open) {
        return std::nullopt;
    }
    return ended.chosen();
}

// A click on a card opens its drawing; the arrows go by a card or a row, the
// page keys by a page.
void WindowEngine::openPanelEvent(const SDL_Event& e) {
    OpenPanel& panel = *openPanel;
    const OpenPanelLayout p = openPanelShape();
    if (e.type == SDL_MOUSEMOTION) {
        SDL_ShowCursor(SDL_ENABLE);
        return;
    }
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        for (std::size_t slot = 0; slot < p.cards.size(); ++slot) {
            if (p.cards[slot].contains(e.button.x, e.button.y)) {
                // Slots count from the first card shown: with p.first 12, a click in slot 3
                // highlights drawing 15. The layout was taken before the highlight moved, so
                // p.first is still the one the click was aimed at.
                panel.highlight(p.first + slot);
                panel.accept();
            }
        }
        scene.markAllChanged();
        return;
    }
    if (e.type == SDL_TEXTINPUT) {
        if (const auto key = pcKeyOfTypedText(e.text.text)) {
            panel.type(*key);
        }
        scene.markAllChanged();
        return;
    }
    if (e.type != SDL_KEYDOWN) {
        return;
    }
    // With 4 columns and 3 rows a page key moves by 12 cards, Up and Down by 4.
    const int page = p.columns * p.rows;
    switch (e.key.keysym.sym) {
    case SDLK_LEFT:
        panel.move(-1);
        break;
    case SDLK_RIGHT:
        panel.move(1);
        break;
    case SDLK_UP:
        panel.move(-p.columns);
        break;
    case SDLK_DOWN:
        panel.move(p.columns);
        break;
    case SDLK_PAGEUP:
        panel.move(-page);
        break;
    case SDLK_PAGEDOWN:
        panel.move(page);
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        panel.accept();
        break;
    case SDLK_ESCAPE:
        panel.cancel();
        break;
    case SDLK_BACKSPACE:
        // Backspace brings no text event, so it is handed to the same type() by its key name.
        panel.type(*pcKeyByName("Backspace"));
        break;
    default:
        break;
    }
    scene.markAllChanged();
}

} // namespace quelmar
