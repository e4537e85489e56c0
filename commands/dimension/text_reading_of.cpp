#include "commands/dimension/dimension_rules.h"

#include <cmath>

namespace quelmar {

TextReading textReadingOf(real32 lineDegrees) {
    TextReading direction{lineDegrees, false};
    if (lineDegrees > 90.5f && lineDegrees < 269.5f) {
        direction.degrees = turnedDegrees(lineDegrees, 180.0f);
        direction.turned = true;
    }
    // A line straight down: the text reads upwards, from its lower end.
    if (std::fabs(direction.degrees - 270.0f) < 0.1f) {
        direction.degrees = 90.0f;
        direction.turned = true;
    }
    return direction;
}

} // namespace quelmar
