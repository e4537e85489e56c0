#pragma once
// The platform's number forms: how a single-precision value prints, how a text
// reads as a number, and rounding to a 16-bit integer.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quelmar {

// A single-precision value as the platform prints it: 7 significant digits, a
// leading blank for x >= 0 and "-" otherwise, ".5" for one half, an exponent
// ("E+07", "E-08") only when fixed notation would need more than 7 digits.
std::string shortRealText(float x);

// An integer as the platform prints it: leading blank when not negative.
std::string integerText(long value);

// The platform's text-to-number conversion: leading blanks skipped, optional
// sign, digits with at most one point, optional exponent (E or D); reading
// stops at the first character that cannot belong; no digits give 0. A
// magnitude beyond real32 is the failure overflow.
float textToNumber(std::string_view text);
// The same, with nothing for a magnitude beyond real32.
std::optional<float> textToNumberWithin(std::string_view text);

// Nearest integer with an exact half going to the even neighbour; a result
// outside -32768..32767 is the failure overflow.
std::int16_t nearestInt16(double value);
// The same, with nothing for a result outside -32768..32767 (or no finite value).
std::optional<std::int16_t> nearestInt16Within(double value);

// Narrowing of an integer result to int16; outside the range is the failure overflow.
std::int16_t checkedInt16(long value);

} // namespace quelmar
