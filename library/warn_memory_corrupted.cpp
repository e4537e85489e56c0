#include "library/library.h"

namespace quelmar {

// Returns at once: the warning stays until the host redraws the screen.
void WarnMemoryCorrupted(Session& s) {
    constexpr int16 colour = 2;
    constexpr int16 column = 2;
    ClearTextWindow(s, 14, 1, 10, 80);
    PrintAt(s, 15, column, "            Warning Quelmar Memory Corrupted", colour);
    PrintAt(s, 16, column,
            "Quelmar has detected that its memory has been corrupted. It is advisable to ", colour);
    PrintAt(s, 17, column, "save any drawing then stop Quelmar. Restart Quelmar and try again.",
            colour);
    PrintAt(s, 18, column, "If corruption repeats then contact:- " + s.os.settings.supportContact,
            colour);
}

} // namespace quelmar
