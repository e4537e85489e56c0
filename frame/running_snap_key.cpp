#include "frame/keys.h"
#include "library/sound.h"

namespace quelmar {

// With no snap in the set there is nothing to switch on.
bool runningSnapKey(Session& s, Frame& f) {
    DraftingSettings& d = s.drafting;
    f.snapMarker.reset();
    if (d.runningSnapOn == 0 && d.runningSnaps == 0) {
        playSound(s, Sound::refuse);
        return false;
    }
    d.runningSnapOn = d.runningSnapOn == 0 ? 1 : 0;
    return false;
}

} // namespace quelmar
