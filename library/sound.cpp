/*
 * Plays one of the tunes held in the COMMON block, tracing its name first.
 */
#include "library/sound.h"

namespace quelmar {

void playSound(Session& s, Sound sound) {
    struct Cue {
        const char* name;
        text CommonBlock::*tune;
    };
    // Indexed by the value of Sound, so the order must follow the enumeration: Sound::snap is 2
    // and picks soundSnap.
    static constexpr Cue cues[] = {
        {"soundRefuse", &CommonBlock::soundRefuse}, {"soundAccept", &CommonBlock::soundAccept},
        {"soundSnap", &CommonBlock::soundSnap},     {"soundMode", &CommonBlock::soundMode},
        {"soundPick", &CommonBlock::soundPick},     {"soundLeave", &CommonBlock::soundLeave},
        {"soundExtra", &CommonBlock::soundExtra},
    };
    const Cue& cue = cues[static_cast<int>(sound)];
    s.os.trace.write(std::string("sound ") + cue.name);
    s.os.tunes.play(s.common.*cue.tune);
}

} // namespace quelmar
