#pragma once
// The status line's text of a number: four decimals, with small exponent forms
// written out as plain decimals.

#include <string>

namespace quelmar {

// Four decimals always; a value of 1E+07 and beyond keeps its exponent form. A
// text with five or more decimals is rounded (an exact half to even) and then
// starts with a blank or "-"; shorter ones are padded with zeros and start
// with their first character (".5000" for one half, "-0.5000" for its negative).
std::string formatNumber(float x);

} // namespace quelmar
