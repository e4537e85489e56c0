#include "frame/frame.h"

namespace quelmar {

void checkRoom(Session& s) {
    CommonBlock& c = s.common;
    // The fillet programs work in their own rows and are never stopped here.
    if (c.moduleName == "RNDSS" || c.moduleName == "RNDCS" || c.moduleName == "RNDCC") {
        return;
    }
    if (c.entityCapacity - c.entityCount <= 0) {
        leaveTableFull(s);
    }
}

void leaveTableFull(Session& s) {
    s.common.exitCode = failure::tableFull;
    leaveToHost(s);
}

} // namespace quelmar
