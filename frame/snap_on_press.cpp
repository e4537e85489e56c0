#include "frame/point_aids.h"
#include "library/library.h"
#include "library/sound.h"

#include <cmath>

namespace quelmar {

void snapOnPress(Session& s, Frame& f) {
    CommonBlock& c = s.common;
    real32 radius = std::fabs(c.cursorIncrement) * 20.0f;
    real32 x = c.cursorX, y = c.cursorY, nodeX = 0, nodeY = 0;
    SnapToNode(c.entities, c.entityCount, radius, x, y, nodeX, nodeY);
    playSound(s, Sound::snap);
    if (x == c.cursorX && y == c.cursorY) {
        return; // no node in reach, or one on the cursor itself
    }
    moveCursor(s, f, {x, y});
}

} // namespace quelmar
