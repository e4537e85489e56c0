// The Plot panel's wait: the choices changed by pointer and keys until the
// plot is asked for or cancelled.
#include "platform/window/window_engine.h"

#include "platform/window/key_mapping.h"

namespace quelmar {

// Runs the Plot panel as one wait and returns the choices only when the panel ends in its plot
// state. askPlot builds the panel from the starting choices and the preview from the drawing's
// figures, once for the whole wait, and drops both afterwards. In between, plotPanelEvent turns
// each event into a move of the focus, a change of a choice, an edit of the file name, or the end
// of the wait.
std::optional<PlotChoices> WindowEngine::askPlot(const PlotChoices& start) {
    if (closeRequested) {
        closingWait();
        return std::nullopt;
    }
    plotPanel.emplace(common, start);
    plotPreview.emplace(plotFigures(common, symbols));
    holdPanel([this] { return plotPanel->state() == PlotPanel::State::choosing; },
              [this](const SDL_Event& e) { plotPanelEvent(e); });
    // The copy outlives the reset below, as the end state and the choices are read from it.
    const PlotPanel ended = *plotPanel;
    plotPanel.reset();
    plotPreview.reset();
    if (closeRequested || ended.state() != PlotPanel::State::plot) {
        return std::nullopt;
    }
    return ended.choices();
}

// A click on a choice's left end takes the choice before, elsewhere on it the
// one after; a click on the file's name puts the keys there.
void WindowEngine::plotPanelEvent(const SDL_Event& e) {
    PlotPanel& panel = *plotPanel;
    using Field = PlotPanel::Field;
    const auto changed = [&] { scene.markAllChanged(); };
    if (e.type == SDL_MOUSEMOTION) {
        SDL_ShowCursor(SDL_ENABLE);
        return;
    }
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        const PlotPanelLayout p = plotPanelShape();
        const auto field = plotPanelFieldAt(p, e.button.x, e.button.y);
        if (!field) {
            return;
        }
        // The focus moves first, so a click inside a field but off its value, as on a label, does
        // no more than select it.
        panel.focusOn(*field);
        if (*field == Field::plot) {
            panel.accept();
        } else if (*field == Field::cancel) {
            panel.cancel();
        } else if (*field != Field::file) {
            // The field's number is the index into the values, so the order of Field must match
            // the order in which the layout fills them. The buttons and the file name were sorted
            // out above.
            const PixelRect& value = p.values[static_cast<std::size_t>(*field)];
            if (value.contains(e.button.x, e.button.y)) {
                // For a value at x 100 and 80 wide, a click from 100 to 119 steps back and one
                // from 120 on steps forward.
                panel.change(*field, e.button.x < value.x + value.w / 4 ? -1 : 1);
            }
        }
        changed();
        return;
    }
    if (e.type == SDL_TEXTINPUT) {
        // In the file name a space is a character like the others; elsewhere it acts on the
        // focused field and other text does nothing.
        if (panel.focused() == Field::file) {
            if (const auto key = pcKeyOfTypedText(e.text.text)) {
                panel.editFile(*key);
            }
        } else if (e.text.text[0] == ' ' && e.text.text[1] == '\0') {
            // Space presses the button or takes the next choice.
            if (panel.focused() == Field::plot || panel.focused() == Field::cancel) {
                panel.accept();
            } else {
                panel.change(panel.focused(), 1);
            }
        }
        changed();
        return;
    }
    if (e.type != SDL_KEYDOWN) {
        return;
    }
    const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
    switch (e.key.keysym.sym) {
    case SDLK_TAB:
        panel.moveFocus(shift ? -1 : 1);
        break;
    case SDLK_UP:
    case SDLK_DOWN:
        panel.moveFocus(e.key.keysym.sym == SDLK_UP ? -1 : 1);
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        panel.accept();
        break;
    case SDLK_ESCAPE:
        panel.cancel();
        break;
    case SDLK_LEFT:
    case SDLK_RIGHT:
        // In the file name Left and Right are editing keys, so they go on to the default case
        // instead of stepping a choice.
        if (panel.focused() != Field::file) {
            panel.change(panel.focused(), e.key.keysym.sym == SDLK_LEFT ? -1 : 1);
            break;
        }
        [[fallthrough]];
    default:
        if (panel.focused() == Field::file) {
            // Keys that bring no text event reach the name here; characters came in as text above,
            // and a key without a counterpart is dropped.
            if (const auto key = pcKeyOfKeyDown(e.key.keysym.sym)) {
                panel.editFile(*key);
            }
        }
        break;
    }
    changed();
}

} // namespace quelmar
