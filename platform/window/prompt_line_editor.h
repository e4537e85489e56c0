#pragma once
// The prompt-line editor of selInputLine as a state machine of its own: it
// starts from the program's text with the cursor after its last non-blank
// character and that value selected, so Enter alone hands the text back
// unchanged and a new value is typed over the one offered.
//
// While the value is selected, the first character typed replaces it, and
// Backspace or Delete empties the field; Left, Right, Home and End drop the
// selection and move the cursor.
//
// The text behaves as a field: typing inserts at the cursor and takes up one
// of the field's trailing blanks, Backspace and Delete give one back, so the
// field keeps its width while it has room. Left, Right, Home and End move the
// cursor; End goes after the last non-blank character. Enter accepts the text
// as it stands; Esc gives the empty text.

#include "platform/engines/pc_keys.h"

#include <cstddef>
#include <string>

namespace quelmar {

class PromptLineEditor {
public:
    enum class State { editing, accepted, cancelled };

    // `longest` caps the text: the prompt line is 80 characters wide.
    explicit PromptLineEditor(std::string initial, std::size_t longest = 80);

    // Keys after the end of the edit change nothing.
    State press(PcKey key);

    State state() const { return current; }
    const std::string& line() const { return characters; }
    std::size_t cursor() const { return at; }
    // The selected characters: from the start of the line up to this count.
    std::size_t selectedLength() const { return selected ? afterLastNonBlank() : 0; }
    // The answer: the line when accepted, empty when cancelled.
    std::string result() const;

private:
    void insert(char c);
    void removeAt(std::size_t position);
    std::size_t afterLastNonBlank() const;
    void emptyField();

    std::string characters;
    std::size_t width;
    std::size_t longest;
    std::size_t at;
    bool selected = false;
    State current = State::editing;
};

} // namespace quelmar
