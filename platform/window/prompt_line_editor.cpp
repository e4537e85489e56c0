/*
 * Edits one line of text key by key, keeping the text, the cursor and whether the offered value is
 * still selected. Every change after construction comes through press(), which tells editing keys
 * from characters by a zero code and ignores all keys once Enter or Esc has ended the edit. The
 * private helpers trade typed characters against trailing blanks and keep the cursor between 0 and
 * the line's length.
 */
#include "platform/window/prompt_line_editor.h"

namespace quelmar {

namespace {
namespace scan {
constexpr std::int16_t home = 71, left = 75, right = 77, end = 79, del = 83;
} // namespace scan
constexpr std::int16_t enter = 13, backspace = 8, escape = 27;
} // namespace

PromptLineEditor::PromptLineEditor(std::string initial, std::size_t longestText)
    : characters(std::move(initial)), longest(longestText) {
    if (characters.size() > longest) {
        characters.resize(longest);
    }
    // Taken after the cut, so that emptyField() cannot make a line longer than the cap.
    width = characters.size();
    at = afterLastNonBlank();
    selected = at > 0;
}

// The selected value gives way to blanks of the field's width.
void PromptLineEditor::emptyField() {
    characters.assign(width, ' ');
    at = 0;
    selected = false;
}

std::size_t PromptLineEditor::afterLastNonBlank() const {
    const std::size_t last = characters.find_last_not_of(' ');
    return last == std::string::npos ? 0 : last + 1;
}

void PromptLineEditor::insert(char c) {
    // With a width of 5, typing C at 2 in "AB   " gives "ABC  ". At the very end of the line no
    // blank is taken, since pop_back() would remove the character just typed; the line grows
    // instead, up to the cap.
    const bool blankToTake = characters.size() >= width && !characters.empty() &&
                             characters.back() == ' ' && at < characters.size();
    if (!blankToTake && characters.size() >= longest) {
        return;
    }
    characters.insert(at, 1, c);
    ++at;
    if (blankToTake) {
        characters.pop_back();
    }
}

void PromptLineEditor::removeAt(std::size_t position) {
    characters.erase(position, 1);
    // A line that had grown past its width just shrinks.
    if (characters.size() < width) {
        characters.push_back(' ');
    }
}

PromptLineEditor::State PromptLineEditor::press(PcKey key) {
    if (current != State::editing) {
        return current;
    }
    if (key.code == 0) {
        switch (key.scan) {
        case scan::left:
        case scan::right:
        case scan::home:
        case scan::end:
            selected = false;
            break;
        case scan::del:
            if (selected) {
                emptyField();
                return current;
            }
            break;
        default:
            break;
        }
        // Delete on a selection has already returned above.
        switch (key.scan) {
        case scan::left:
            at = at > 0 ? at - 1 : 0;
            break;
        case scan::right:
            at = at < characters.size() ? at + 1 : at;
            break;
        case scan::home:
            at = 0;
            break;
        case scan::end:
            at = afterLastNonBlank();
            break;
        case scan::del:
            if (at < characters.size()) {
                removeAt(at);
            }
            break;
        default:
            break;
        }
        return current;
    }
    if (key.code == enter) {
        current = State::accepted;
    } else if (key.code == escape) {
        current = State::cancelled;
    } else if (key.code == backspace) {
        if (selected) {
            emptyField();
        } else if (at > 0) {
            --at;
            removeAt(at);
        }
    } else if (key.code >= 32 && key.code < 127) {
        if (selected) {
            emptyField();
        }
        insert(static_cast<char>(key.code));
    }
    return current;
}

// Also empty while the edit is under way; state() tells the cases apart.
std::string PromptLineEditor::result() const {
    return current == State::accepted ? characters : std::string();
}

} // namespace quelmar
