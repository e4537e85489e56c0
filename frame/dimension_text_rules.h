#pragma once
// The rules of a dimension's text that every program changing a dimension
// follows: which way it reads, the text of a measured length, and how many rows
// it takes. The dimension command places its dimensions by them; the modify
// command keeps a mirrored text reading and measures a scaled dimension again.

#include "geometry/plane_geometry.h"

#include <string>

namespace quelmar {

// The direction of a dimension's text from the direction of its line: never
// upside down, and a line pointing straight down gives text reading upwards.
struct TextReading {
    double degrees = 0;
    bool turned = false; // the text reads from D2 towards D1
};
TextReading textReadingOf(double lineDegrees);

// The measured value v (not negative) with `decimals` places, from the shortest
// text the platform prints for it; rounding to places is exact on that text,
// an exact half going to the even neighbour, and a carry runs into the whole
// part (9.996 with 2 places is 10.00). With no places, a printed value with a
// point becomes the nearest whole number to v itself. A value below 1 keeps
// the printed form without a 0 before the point (.50); a value of 1E+07 or
// more keeps its exponent form.
std::string dimensionValueText(real32 value, int decimals);

// The length from D1 to D2 as a dimension's text: in display units, or in
// inches followed by a double quote when dimUnits is 2, with dimDecimals places.
text measuredLengthText(const CommonBlock& c, Point d1, Point d2);

// Rows of a dimension's stored text of n characters, its two geometry rows
// included: 3 up to 16 characters, then 2 + the nearest whole number to
// (n + 4) / 20 + 0.5 (an exact half to the even one).
int textRowsFor(int characters);

} // namespace quelmar
