#include "frame/frame.h"
#include "library/library.h"

namespace quelmar {

void startUp(Session& s, Frame& f) {
    if (s.common.hostMarker != hostMarkerText) {
        WarnMemoryCorrupted(s);
        leaveToHost(s);
    }
    centreCursor(s, f);
    f.lockRadians = s.common.lockAngle * s.common.piValue / 180.0f;
}

} // namespace quelmar
