/*
 * Tries the snap letters whose bits are set and returns the hit with the smallest distance, or
 * nothing when the running snap is off or has no letters.
 */
#include "frame/keys.h"
#include "state/snap_set.h"

namespace quelmar {

std::optional<SnapHit> runningSnapPoint(Session& s, const Frame& f) {
    const DraftingSettings& d = s.drafting;
    if (d.runningSnapOn == 0 || d.runningSnaps == 0) {
        return std::nullopt;
    }
    const real32 radius = snapRadius(s);
    std::optional<SnapHit> best;
    for (const char letter : snapLetters) {
        if ((d.runningSnaps & *snapBit(letter)) == 0) {
            continue;
        }
        const std::optional<SnapHit> hit = snapOfLetter(s, f, letter, radius);
        // On equal distances the letter that comes first in snapLetters wins.
        if (hit && (!best || hit->distance < best->distance)) {
            best = hit;
        }
    }
    return best;
}

} // namespace quelmar
