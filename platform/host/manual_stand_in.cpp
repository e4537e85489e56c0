/*
 * Shows the manual page and topic held in the common block, then leaves to the host.
 */
#include "frame/frame.h"
#include "library/library.h"
#include "platform/host/stand_ins.h"

namespace quelmar {

void runManualStandIn(Session& s) {
    ShowMessage(s,
                "Manual page " + s.common.manualPage + ", topic \"" + s.common.manualTopic + "\"");
    leaveToHost(s);
}

} // namespace quelmar
