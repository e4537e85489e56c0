/*
 * Puts the cursor and the working point on one point, then calls setEngineCursor.
 */
#include "frame/frame.h"

namespace quelmar {

void moveCursor(Session& s, Frame& f, Point at) {
    CommonBlock& c = s.common;
    c.cursorX = f.workX = at.x;
    c.cursorY = f.workY = at.y;
    setEngineCursor(s, f);
}

} // namespace quelmar
