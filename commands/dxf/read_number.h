#pragma once
// Numbers of DXF value lines, read by the platform's text-to-number rule
// (leading blanks skipped, an optional sign, digits with at most one point, an
// optional exponent with E or D, reading stops at the first character that
// cannot belong, no digits give 0) without allocating. The value keeps double
// precision, so that coordinates far from the origin survive the shift onto
// the sheet.

#include "state/common_block.h"

#include <string_view>

namespace quelmar {

// False when the magnitude is beyond the range of a real32; value is then
// left as it was.
bool readNumber(std::string_view characters, double& value);

// A number that must fit a real32: beyond it is the failure overflow.
double realNumber(std::string_view characters);

// The nearest integer to a number when that lies in low..high, otherwise
// `otherwise`; never a failure, so a layer named 1E99 is just another name.
int wholeNumber(std::string_view characters, int low, int high, int otherwise);

// A value stored as a real32: beyond the range (or not a number) is the
// failure overflow, never an infinity.
real32 checkedReal(double value);

} // namespace quelmar
