#include "frame/dimension_text_rules.h"

#include <cmath>

namespace quelmar {

namespace {
constexpr int16 inchUnits = 2;
constexpr double inchesPerMillimetre = 0.0393701;
} // namespace

text measuredLengthText(const CommonBlock& c, Point d1, Point d2) {
    double value = std::hypot(static_cast<double>(d2.x) - d1.x, static_cast<double>(d2.y) - d1.y) *
                   static_cast<double>(c.unitFactor);
    if (c.dimUnits == inchUnits) {
        value *= inchesPerMillimetre;
    }
    // The value is shown as the platform prints a real32.
    const text shown = dimensionValueText(storedReal(value), c.dimDecimals);
    return c.dimUnits == inchUnits ? shown + "\"" : shown;
}

} // namespace quelmar
