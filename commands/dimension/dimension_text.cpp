/*
 * Lays out a dimension's text: centredTextStart finds the start point, dimensionText builds the
 * text's corners from such a point, and textAttributes packs level, font and pen for its rows.
 */
#include "commands/dimension/measln_state.h"

#include <cmath>

namespace quelmar {

namespace {
PrecisePoint along(PrecisePoint from, double distance, double radians) {
    return {from.x + distance * std::cos(radians), from.y + distance * std::sin(radians)};
}
} // namespace

StoredText dimensionText(const CommonBlock& c, const text& characters, Point at, double degrees) {
    const double radians = toRadians(degrees, c.piValue);
    const double cosine = std::cos(radians), sine = std::sin(radians);
    // The slant leans the letters without lowering them: at 0 degrees, height 3 and slant 30 give
    // up = (1.73, 3).
    const double slant = std::tan(toRadians(c.dimTextSlant, c.piValue));
    const double h = c.dimTextHeight;
    // The slanted up vector: the height turned into the text's direction,
    // leaning forward by the slant.
    const PrecisePoint up{h * (slant * cosine - sine), h * (slant * sine + cosine)};
    const PrecisePoint start = precise(at);
    const PrecisePoint end =
        along(start, static_cast<double>(characters.size()) * c.dimTextWidth, radians);
    return {at,
            stored(end),
            stored({start.x + up.x, start.y + up.y}),
            stored({end.x + up.x, end.y + up.y}),
            c.dimTextWidth,
            c.dimTextHeight,
            characters};
}

Point centredTextStart(const CommonBlock& c, Point d1, Point d2, const TextReading& reading,
                       int characters) {
    const PrecisePoint p1 = precise(d1), p2 = precise(d2);
    const double length = std::hypot(p2.x - p1.x, p2.y - p1.y);
    const double shift = length / 2 - characters * static_cast<double>(c.dimTextWidth) / 2;
    return stored(along(reading.turned ? p2 : p1, shift, toRadians(reading.degrees, c.piValue)));
}

// The font travels in the line type field, where editDimension reads it back.
Attributes textAttributes(const CommonBlock& c) {
    return {entityClass::dimensionLine, c.dimLevel, c.dimTextFont, c.dimTextPen, 0, 0};
}

} // namespace quelmar
