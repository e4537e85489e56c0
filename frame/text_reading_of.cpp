#include "frame/dimension_text_rules.h"

#include <cmath>

namespace quelmar {

TextReading textReadingOf(double lineDegrees) {
    TextReading direction{lineDegrees, false};
    if (lineDegrees > 90.5 && lineDegrees < 269.5) {
        direction.degrees = turnedDegrees(lineDegrees, 180.0);
        direction.turned = true;
    }
    // A line straight down: the text reads upwards, from its lower end.
    if (std::fabs(direction.degrees - 270.0) < 0.1) {
        direction.degrees = 90.0;
        direction.turned = true;
    }
    return direction;
}

} // namespace quelmar
