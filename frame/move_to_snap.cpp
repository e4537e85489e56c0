/*
 * Takes a snapped point as the working point and cursor, projected on the lock when one is on; the
 * marker keeps the unprojected point.
 */
#include "frame/keys.h"
#include "library/sound.h"

namespace quelmar {

void moveToSnap(Session& s, Frame& f, Point at) {
    CommonBlock& c = s.common;
    playSound(s, Sound::snap);
    f.workX = at.x;
    f.workY = at.y;
    if (f.lockOn != 0) {
        projectOnLock(s, f);
    }
    f.snapMarker = at;
    setEngineCursor(s, f);
    c.cursorX = f.workX;
    c.cursorY = f.workY;
}

} // namespace quelmar
