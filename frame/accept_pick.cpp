/*
 * Turns a picked row into an outcome: a set leave flag wins over the row, and row 0 is refused as
 * no entity.
 */
#include "frame/draw_entity.h"
#include "frame/frame.h"
#include "library/sound.h"

namespace quelmar {

PickOutcome acceptPick(Session& s, const Frame& f, int16 row) {
    if (f.leaveFlag != 0) {
        return PickOutcome::left;
    }
    if (row == 0) {
        playSound(s, Sound::refuse);
        return PickOutcome::nothing;
    }
    playSound(s, Sound::pick);
    blinkEntity(s, row);
    return PickOutcome::picked;
}

} // namespace quelmar
