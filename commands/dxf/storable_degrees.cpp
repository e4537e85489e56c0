#include "commands/dxf/import_convert.h"

#include <cmath>

namespace quelmar {

// An angle outside 0..360 (a negative start angle, a rotation of 450) is the
// same direction within them, so it fits the bytes of the word instead of
// stopping the import.
double storableDegrees(double degrees) {
    constexpr double fullTurn = 360;
    if (degrees >= 0 && degrees <= fullTurn) {
        return degrees;
    }
    const double within = std::fmod(degrees, fullTurn);
    return within < 0 ? within + fullTurn : within;
}

} // namespace quelmar
