/*
 * Describes the outline command to the shared command runner as two functions, contour picking and
 * settings, which begin with the same set-up and work on one state object.
 */
#include "commands/outline/ofsline.h"

#include "commands/outline/ofsline_state.h"
#include "frame/command_program.h"

namespace quelmar {

namespace {
void setUp(Ofsline& o) {
    o.s.stepLocation = ofslineLocation::setUp;
    o.runFirstRow = o.s.common.entityCount;
    // The handler is kept in a frame that is itself a member of o, so the captured reference lives
    // as long as the handler.
    o.frame.functionKey = [&o](int16 scan) { functionKey(o, scan); };
    o.frame.pointInput = {.pickingAids = true, .withinCursorLimits = true};
}
} // namespace

void runOfsline(Session& s) {
    // The set-up and both passes capture this local by reference, so it must outlive the
    // runCommandProgram call.
    Ofsline o(s);
    const auto setUpOutlines = [&o] { setUp(o); };
    // arcClassMerge is the run's own: the host gets it back at 0 however the run ends.
    runCommandProgram(
        s, o.frame,
        {.moduleName = "OFSLINE",
         .namedBeforeFunctionCheck = true,
         .functions = {{.number = 1, .setUp = setUpOutlines, .pass = [&o] { contourCommand(o); }},
                       {.number = 2,
                        .setUp = setUpOutlines,
                        .pass = [&o] { settingsDialog(o); },
                        .settings = true}},
         .ownedFields = {{.field = &CommonBlock::arcClassMerge, .during = 1, .givenBack = 0}}});
}

} // namespace quelmar
