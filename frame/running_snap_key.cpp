/*
 * Clears the snap marker and switches the running snap, with the refusal sound when
 * switchRunningSnapOf returns false.
 */
#include "frame/keys.h"
#include "library/sound.h"
#include "state/snap_set.h"

namespace quelmar {

bool runningSnapKey(Session& s, Frame& f) {
    f.snapMarker.reset();
    if (!switchRunningSnapOf(s.drafting)) {
        playSound(s, Sound::refuse);
    }
    return false;
}

} // namespace quelmar
