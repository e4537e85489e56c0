#pragma once
// The sound cues: the seven tune texts of the COMMON block, played by the
// platform's tune player and traced as "sound NAME".

#include "library/session.h"

namespace quelmar {

enum class Sound { refuse, accept, snap, mode, pick, leave, extra };

void playSound(Session& s, Sound sound);

} // namespace quelmar
