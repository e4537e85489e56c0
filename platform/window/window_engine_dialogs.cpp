// The prompt-line entry, the message and the yes/no question of the running
// program, and the host's question with Cancel.
#include "platform/window/window_engine.h"

#include "platform/window/key_mapping.h"
#include "platform/window/prompt_line_editor.h"

#include <optional>
#include <string>

namespace quelmar {

namespace {
// SDL numbers the left and right Ctrl, Shift, Alt and GUI keys in one run from SDLK_LCTRL to
// SDLK_RGUI, so the range test covers them; the lock keys and Mode lie outside it. showMessage
// uses this so that pressing Shift alone does not dismiss a message.
bool isModifier(SDL_Keycode key) {
    return (key >= SDLK_LCTRL && key <= SDLK_RGUI) || key == SDLK_CAPSLOCK ||
           key == SDLK_NUMLOCKCLEAR || key == SDLK_SCROLLLOCK || key == SDLK_MODE;
}
} // namespace

// A key that ended a message or a question must not type its character into
// what comes next.
void WindowEngine::flushTypedText() {
    // SDL_FlushEvent drops only what is already in SDL's queue, so input still waiting in the
    // system is pumped in first.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_TEXTINPUT);
}

text WindowEngine::inputLine(const text& prompt, const text& initial) {
    // This comes before the closing test, so a question answered here gets its answer even while
    // the window closes and does not count as a closing wait.
    if (const auto answered = fileQuestionAnswer(prompt, initial)) {
        return *answered;
    }
    // closingWait throws WindowClosed once its count passes closingAnswers; until then a closing
    // window answers with an empty line.
    if (closeRequested) {
        closingWait();
        return {};
    }
    PromptLineEditor editor(initial);
    texts.edit = PromptEdit{prompt, editor.line(), editor.cursor(), editor.selectedLength()};
    promptChanged = true;
    std::optional<int> pointedSymbol;
    while (editor.state() == PromptLineEditor::State::editing && !closeRequested) {
        const SDL_Event e = nextEvent();
        // A menu command chosen here does not end the entry: pendingChoice stays set and the loop
        // goes on until the line is finished, a symbol is clicked or the window closes.
        if (commonEvent(e)) {
            continue;
        }
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT &&
            layout.drawing.contains(e.button.x, e.button.y)) {
            // rowAt takes a height within the drawing, so its top is subtracted: with the drawing
            // at y 40, a click at y 100 passes 60. A click that meets no symbol leaves the entry
            // running.
            pointedSymbol = textWindow.symbolChoice(
                TextWindow::rowAt(e.button.y - layout.drawing.y, layout.drawing.h));
            if (pointedSymbol) {
                break;
            }
            continue;
        }
        const std::optional<PcKey> key = pcKeyOfEvent(e);
        if (key) {
            editor.press(*key);
            // The screen shows texts.edit, not the editor, so it is rebuilt after each key, or the
            // typed change would stay invisible.
            texts.edit =
                PromptEdit{prompt, editor.line(), editor.cursor(), editor.selectedLength()};
            promptChanged = true;
        }
    }
    texts.edit.reset();
    promptChanged = true;
    // A clicked symbol replaces whatever was typed and returns as digits, so symbol 12 gives "12".
    return pointedSymbol ? std::to_string(*pointedSymbol) : editor.result();
}

std::optional<DialogLayout> WindowEngine::dialogShape() const {
    if (!dialog) {
        return std::nullopt;
    }
    // The shape is worked out from the current layout on every call. The two flags ask for the
    // yes/no buttons and for Cancel: a message has neither, a question the first,
    // questionWithCancel both.
    return layoutDialog(layout.drawing, dialog->text, dialog->kind != DialogKind::message,
                        dialog->kind == DialogKind::questionWithCancel, layout.scale);
}

void WindowEngine::showMessage(const text& message) {
    if (closeRequested) {
        closingWait();
        return;
    }
    dialog = Dialog{DialogKind::message, message};
    scene.markAllChanged();
    while (!closeRequested) {
        const SDL_Event e = nextEvent();
        if (commonEvent(e)) {
            // A shortcut of the host is a key too: it answers the message, and
            // its action follows at once, as the program hands over at its next wait.
            if (pendingChoice) {
                break;
            }
            continue;
        }
        if ((e.type == SDL_KEYDOWN && !isModifier(e.key.keysym.sym)) ||
            e.type == SDL_MOUSEBUTTONDOWN) {
            break;
        }
    }
    flushTypedText();
    dialog.reset();
    scene.markAllChanged();
}

// Escape and a closing window both count as no. Enter answers only when onEnter holds a value;
// otherwise it is ignored.
int16 WindowEngine::askYesNo(const text& question, std::optional<int16> onEnter) {
    if (closeRequested) {
        closingWait();
        return yesNoAnswer::no;
    }
    dialog = Dialog{DialogKind::question, question};
    scene.markAllChanged();
    int16 answer = yesNoAnswer::no;
    while (!closeRequested) {
        const SDL_Event e = nextEvent();
        // Unlike showMessage, a pending menu choice does not end this loop, so the program still
        // gets a real answer first.
        if (commonEvent(e)) {
            continue;
        }
        if (e.type == SDL_KEYDOWN) {
            const SDL_Keycode key = e.key.keysym.sym;
            if (key == SDLK_y || key == SDLK_n || key == SDLK_ESCAPE) {
                answer = key == SDLK_y ? yesNoAnswer::yes : yesNoAnswer::no;
                break;
            }
            if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && onEnter) {
                answer = *onEnter;
                break;
            }
        } else if (e.type == SDL_MOUSEBUTTONDOWN) {
            // Where the dialog is now: the window may have changed its size.
            const DialogLayout shape = dialogShape().value_or(DialogLayout{});
            const int x = e.button.x, y = e.button.y;
            if (shape.yes.contains(x, y) || shape.no.contains(x, y)) {
                answer = shape.yes.contains(x, y) ? yesNoAnswer::yes : yesNoAnswer::no;
                break;
            }
        }
    }
    // Pressing Y sends a key-down, which ends the loop, and then the text "y", which would
    // otherwise reach the next prompt.
    flushTypedText();
    dialog.reset();
    scene.markAllChanged();
    return answer;
}

// Closing returns cancel without calling closingWait, so this question neither adds to that count
// nor throws.
WindowEngine::SaveAnswer WindowEngine::askSaveChanges(const text& question) {
    if (closeRequested) {
        return SaveAnswer::cancel;
    }
    dialog = Dialog{DialogKind::questionWithCancel, question};
    scene.markAllChanged();
    SaveAnswer answer = SaveAnswer::cancel;
    while (!closeRequested) {
        const SDL_Event e = nextEvent();
        if (commonEvent(e)) {
            // The choice stays pending for the wait that follows, and the question itself ends as
            // cancel.
            if (pendingChoice) {
                break;
            }
            continue;
        }
        if (e.type == SDL_KEYDOWN) {
            const SDL_Keycode key = e.key.keysym.sym;
            if (key == SDLK_y || key == SDLK_n || key == SDLK_ESCAPE) {
                // Escape means cancel here, whereas in askYesNo it means no.
                answer = key == SDLK_y   ? SaveAnswer::yes
                         : key == SDLK_n ? SaveAnswer::no
                                         : SaveAnswer::cancel;
                break;
            }
        } else if (e.type == SDL_MOUSEBUTTONDOWN) {
            // Where the dialog is now: the window may have changed its size.
            const DialogLayout shape = dialogShape().value_or(DialogLayout{});
            const int x = e.button.x, y = e.button.y;
            if (shape.yes.contains(x, y)) {
                answer = SaveAnswer::yes;
                break;
            }
            if (shape.no.contains(x, y)) {
                answer = SaveAnswer::no;
                break;
            }
            // The answer still holds its starting value, cancel, so leaving the loop is enough.
            if (shape.cancel.contains(x, y)) {
                break;
            }
        }
    }
    flushTypedText();
    dialog.reset();
    scene.markAllChanged();
    return answer;
}

} // namespace quelmar
