/*
 * Returns a copy without leading and trailing spaces; inner spaces and tabs stay.
 */
#include "library/library.h"

namespace quelmar {

text withoutBlanksAround(const text& t) {
    const std::size_t first = t.find_first_not_of(' ');
    if (first == text::npos) {
        return {};
    }
    return t.substr(first, t.find_last_not_of(' ') - first + 1);
}

} // namespace quelmar
