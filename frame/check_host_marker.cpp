/*
 * Warns and leaves to the host when the marker in COMMON has changed.
 */
#include "frame/frame.h"
#include "library/library.h"

namespace quelmar {

void checkHostMarker(Session& s) {
    if (s.common.hostMarker != hostMarkerText) {
        WarnMemoryCorrupted(s);
        leaveToHost(s);
    }
}

} // namespace quelmar
