#include "library/library.h"

namespace quelmar {

void FlushKeyboard(Session& s) {
    // Always the full count, even once the buffer is empty: keys beyond it stay.
    constexpr int reads = 15;
    for (int i = 0; i < reads; ++i) {
        s.os.keyboard.read();
    }
}

} // namespace quelmar
