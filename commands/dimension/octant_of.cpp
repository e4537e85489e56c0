#include "commands/dimension/dimension_rules.h"

namespace quelmar {

int octantOf(double degrees) {
    if (degrees < 22.5 || degrees >= 337.5) {
        return 1;
    }
    // Each octant after the first starts 45 degrees after the one before it.
    return 2 + static_cast<int>((degrees - 22.5) / 45.0);
}

} // namespace quelmar
