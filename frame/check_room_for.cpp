/*
 * Tests for several rows, even for the fillet programs that checkRoom lets through.
 */
#include "frame/frame.h"

namespace quelmar {

void checkRoomFor(Session& s, int rows) {
    checkRoom(s);
    const CommonBlock& c = s.common;
    if (c.entityCapacity - c.entityCount < rows) {
        leaveTableFull(s);
    }
}

} // namespace quelmar
