/*
 * Works out where a dimension's text starts and the corners of its slanted box, from the text
 * settings in force. The start from centredTextStart is passed to dimensionText with the same
 * reading angle.
 */
#include "commands/dimension/measln_state.h"

#include <cmath>

namespace quelmar {

namespace {
Point along(Point from, real32 distance, real32 radians) {
    return {from.x + distance * std::cos(radians), from.y + distance * std::sin(radians)};
}
} // namespace

StoredText dimensionText(const CommonBlock& c, const text& characters, Point at, real32 degrees) {
    const real32 radians = toRadians(degrees, c.piValue);
    const real32 cosine = std::cos(radians), sine = std::sin(radians);
    const real32 slant = std::tan(toRadians(c.dimTextSlant, c.piValue));
    const real32 h = c.dimTextHeight;
    // The slanted up vector: the height turned into the text's direction,
    // leaning forward by the slant.
    const Point up{h * (slant * cosine - sine), h * (slant * sine + cosine)};
    const Point end = along(at, static_cast<real32>(characters.size()) * c.dimTextWidth, radians);
    return {at, end,       {at.x + up.x, at.y + up.y}, {end.x + up.x, end.y + up.y}, c.dimTextWidth,
            h,  characters};
}

Point centredTextStart(const CommonBlock& c, Point d1, Point d2, const TextReading& reading,
                       int characters) {
    const real32 length = std::hypot(d2.x - d1.x, d2.y - d1.y);
    // On a line of 100, six characters of width 3 start at 50 - 9 = 41; a text longer than the
    // line gives a negative shift and overhangs both ends equally.
    const real32 shift = length / 2 - static_cast<real32>(characters) * c.dimTextWidth / 2;
    return along(reading.turned ? d2 : d1, shift, toRadians(reading.degrees, c.piValue));
}

// The font goes into the line type's place, where the edit reads it back.
Attributes textAttributes(const CommonBlock& c) {
    return {entityClass::dimensionLine, c.dimLevel, c.dimTextFont, c.dimTextPen, 0, 0};
}

} // namespace quelmar
