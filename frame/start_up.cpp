/*
 * Checks the host marker, centres the cursor and turns the lock angle into radians.
 */
#include "frame/frame.h"

namespace quelmar {

void startUp(Session& s, Frame& f) {
    checkHostMarker(s);
    centreCursor(s, f);
    f.lockRadians = s.common.lockAngle * s.common.piValue / 180.0f;
}

} // namespace quelmar
