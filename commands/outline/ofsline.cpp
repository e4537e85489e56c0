#include "commands/outline/ofsline.h"

#include "commands/outline/ofsline_state.h"

namespace quelmar {

namespace {
// arcClassMerge is the run's own: however the run ends, the host gets it back
// at 0, also after a fault or with the table full.
struct ArcClassMerge {
    explicit ArcClassMerge(CommonBlock& block) : c(block) { c.arcClassMerge = 1; }
    ~ArcClassMerge() { c.arcClassMerge = 0; }
    ArcClassMerge(const ArcClassMerge&) = delete;
    ArcClassMerge& operator=(const ArcClassMerge&) = delete;
    CommonBlock& c;
};

void runFunctions(Ofsline& o) {
    Session& s = o.s;
    CommonBlock& c = s.common;
    c.moduleName = "OFSLINE";
    s.stepLocation = ofslineLocation::setUp;
    o.runFirstRow = c.entityCount;
    const ArcClassMerge merge(c);
    // A function the host does not have would repeat nothing for ever.
    if (c.subCommand != 1 && c.subCommand != 2) {
        return;
    }
    while (o.frame.leaveFlag == 0) {
        if (c.subCommand == 1) {
            contourCommand(o);
        } else {
            settingsDialog(o);
            o.frame.leaveFlag = leaveValue;
        }
    }
}
} // namespace

void runOfsline(Session& s) {
    Ofsline o(s);
    runUnderErrorTrap(s, [&o] {
        startUp(o.s, o.frame);
        o.frame.functionKey = [&o](int16 scan) { functionKey(o, scan); };
        o.frame.pointInput = {.pickingAids = true, .withinCursorLimits = true};
        runFunctions(o);
        leaveToHost(o.s);
    });
}

} // namespace quelmar
