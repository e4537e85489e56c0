#include "frame/pick_entity.h"

namespace quelmar {

void pickEntity(Session& s, Frame& f, const int16& pickClass, real32 arcTolerance, int16 endRow,
                EntityPick& picked, const std::function<void()>& pointInput) {
    CommonBlock& c = s.common;
    // The window is read as the pick starts and again once a point is digitized;
    // only the second reading sizes the box, since the keys of the cursor loop
    // may zoom, pan or recall another window.
    pickBoxHalfSize(s);
    if (pointInput) {
        pointInput();
    } else {
        getPoint(s, f);
    }
    // Stepping back (the S key) is how the frame asks for the prompt to be restarted.
    if (f.leaveFlag != 0 || f.stepBack != 0) {
        return;
    }
    EntitySearch search;
    search.pickClass = pickClass;
    search.arcTolerance = arcTolerance;
    search.point = {c.cursorX, c.cursorY};
    search.halfBox = pickBoxHalfSize(s);
    search.firstRow = firstDrawingRow;
    search.endRow = endRow;
    picked = searchEntity(search, c.entities, c.levelOn, c.arcClassMerge);
}

} // namespace quelmar
