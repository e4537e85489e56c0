/*
 * Turns the drawn length of a dimension line into its text. From 0,0 to 30,40 at unitFactor 1 the
 * length is 50; in inches it is about 1.9685, with an inch mark added.
 */
#include "commands/dimension/measln_state.h"

#include <cmath>

namespace quelmar {

namespace {
constexpr int16 inchUnits = 2;
constexpr real32 inchesPerMillimetre = 0.0393701f;
} // namespace

text measuredText(const CommonBlock& c, const DimensionLine& line) {
    const real32 length = std::hypot(line.d2.x - line.d1.x, line.d2.y - line.d1.y);
    real32 value = length * c.unitFactor;
    if (c.dimUnits == inchUnits) {
        value *= inchesPerMillimetre;
    }
    const text shown = dimensionValueText(value, c.dimDecimals);
    return c.dimUnits == inchUnits ? shown + "\"" : shown;
}

} // namespace quelmar
