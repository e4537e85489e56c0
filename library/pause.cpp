#include "library/library.h"

namespace quelmar {

void Pause(Session& s, real32 seconds) {
    constexpr double secondsPerDay = 86400.0;
    s.os.trace.write("pause " + exactRealText(seconds));
    const double start = s.os.clock.timeOfDay();
    for (;;) {
        const double now = s.os.clock.timeOfDay();
        // The clock restarts at midnight; a reading below the start is on the next day.
        const double elapsed = now < start ? now - start + secondsPerDay : now - start;
        if (elapsed >= seconds) {
            return;
        }
        s.os.clock.wait(seconds - elapsed);
    }
}

} // namespace quelmar
