/*
 * Moves to the running snap's point if there is one; a pending leave or step back prevents it.
 */
#include "frame/keys.h"

namespace quelmar {

bool applyRunningSnap(Session& s, Frame& f) {
    if (f.leaveFlag != 0 || f.stepBack != 0) {
        return false;
    }
    const std::optional<SnapHit> hit = runningSnapPoint(s, f);
    if (!hit) {
        return false;
    }
    moveToSnap(s, f, hit->point);
    return true;
}

} // namespace quelmar
