#include "commands/dimension/dimension_rules.h"

namespace quelmar {

int octantOf(real32 degrees) {
    if (degrees < 22.5f || degrees >= 337.5f) {
        return 1;
    }
    // Each octant after the first starts 45 degrees after the one before it.
    return 2 + static_cast<int>((degrees - 22.5f) / 45.0f);
}

} // namespace quelmar
