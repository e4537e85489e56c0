/*
 * Moves the cursor to the nearest node within the snap radius, projected on the lock when one is
 * on. With no node found, nothing moves and no sound plays.
 */
#include "frame/keys.h"
#include "library/library.h"
#include "library/sound.h"

namespace quelmar {

void snapToNearestNode(Session& s, Frame& f) {
    CommonBlock& c = s.common;
    real32 radius = snapRadius(s);
    real32 x = c.cursorX, y = c.cursorY, nodeX = 0, nodeY = 0;
    SnapToNode(c.entities, c.entityCount, radius, x, y, nodeX, nodeY);
    if (x == c.cursorX && y == c.cursorY) {
        return; // a node on the cursor itself counts as none
    }
    playSound(s, Sound::snap);
    f.workX = x;
    f.workY = y;
    if (f.lockOn != 0) {
        projectOnLock(s, f);
    }
    setEngineCursor(s, f);
    // Copied after the projection, so the cursor gets the locked point and not the node.
    c.cursorX = f.workX;
    c.cursorY = f.workY;
}

} // namespace quelmar
