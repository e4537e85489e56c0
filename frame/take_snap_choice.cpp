/*
 * Finishes a pending snap choice with one key: its letter picks the kind of snap, and a hit within
 * the snap radius goes to moveToSnap.
 */
#include "frame/keys.h"
#include "library/library.h"
#include "library/sound.h"
#include "state/snap_set.h"

#include <cctype>

namespace quelmar {

bool takeSnapChoice(Session& s, Frame& f, bool extended, char key) {
    // Cleared before the key is judged, so a refused key ends the choice too.
    f.snapChoicePending = false;
    // The command's own prompt comes back whatever was chosen.
    ShowPrompt(s, s.common.promptText);
    // toupper is undefined for negative values other than EOF, which a signed char can hold.
    const auto letter = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    if (extended || !snapBit(letter)) {
        playSound(s, Sound::refuse);
        return false;
    }
    const std::optional<SnapHit> hit = snapOfLetter(s, f, letter, snapRadius(s));
    if (!hit) {
        playSound(s, Sound::refuse);
        return false;
    }
    moveToSnap(s, f, hit->point);
    return true;
}

} // namespace quelmar
