#include "commands/dimension/measln_state.h"

#include <cmath>

namespace quelmar {

namespace {
constexpr int16 inchUnits = 2;
constexpr double inchesPerMillimetre = 0.0393701;
} // namespace

text measuredText(const CommonBlock& c, const DimensionLine& line) {
    const PrecisePoint d1 = precise(line.d1), d2 = precise(line.d2);
    double value = std::hypot(d2.x - d1.x, d2.y - d1.y) * static_cast<double>(c.unitFactor);
    if (c.dimUnits == inchUnits) {
        value *= inchesPerMillimetre;
    }
    // The value is shown as the platform prints a real32.
    const text shown = dimensionValueText(storedReal(value), c.dimDecimals);
    return c.dimUnits == inchUnits ? shown + "\"" : shown;
}

} // namespace quelmar
