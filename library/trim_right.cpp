/*
 * Cuts trailing spaces in place; a text of spaces only becomes empty.
 */
#include "library/library.h"

namespace quelmar {

void TrimRight(text& t) {
    const std::size_t last = t.find_last_not_of(' ');
    if (last == text::npos) {
        t.clear();
        return;
    }
    t.erase(last + 1);
}

} // namespace quelmar
