#pragma once
// Numbers of DXF value lines, read by the platform's text-to-number rule
// (leading blanks skipped, an optional sign, digits with at most one point, an
// optional exponent with E or D, reading stops at the first character that
// cannot belong, no digits give 0) without allocating. The value keeps double
// precision, so that coordinates far from the origin survive the shift onto
// the sheet.

#include "runtime/platform_types.h"

#include <cstdint>
#include <limits>
#include <string_view>

namespace quelmar {

inline constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The whole rule, for the numbers that readNumber's short path leaves.
bool readNumberExactly(std::string_view characters, double& value);

// False when the magnitude is beyond the range of a real32; value is then
// left as it was. Numbers of at most 15 digits without an exponent, nearly
// all of a DXF file, take the short path: their digits and the power of ten
// are exact doubles, so the one division rounds correctly.
inline bool readNumber(std::string_view characters, double& value) {
    constexpr int shortDigits = 15;
    const char* p = characters.data();
    const char* const end = p + characters.size();
    while (p != end && *p == ' ') {
        ++p;
    }
    const bool negative = p != end && *p == '-';
    if (p != end && (*p == '-' || *p == '+')) {
        ++p;
    }
    auto digit = [&p, end] { return p != end && static_cast<unsigned>(*p - '0') <= 9; };
    std::uint64_t mantissa = 0;
    const char* const whole = p;
    for (; digit(); ++p) {
        mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
    }
    auto digits = static_cast<int>(p - whole);
    int fraction = 0;
    if (p != end && *p == '.') {
        const char* const first = ++p;
        for (; digit(); ++p) {
            mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
        }
        fraction = static_cast<int>(p - first);
        digits += fraction;
    }
    const bool exponent = p != end && ((*p | 0x20) == 'e' || (*p | 0x20) == 'd');
    if (digits > shortDigits || exponent) {
        return readNumberExactly(characters, value);
    }
    const double magnitude = static_cast<double>(mantissa) / powersOfTen[fraction];
    // The platform has no -0.
    value = mantissa == 0 ? 0.0 : (negative ? -magnitude : magnitude);
    return true;
}

[[noreturn]] void raiseNumberOverflow(std::string_view characters);

// A number that must fit a real32: beyond it is the failure overflow.
inline double realNumber(std::string_view characters) {
    double value = 0;
    if (!readNumber(characters, value)) {
        raiseNumberOverflow(characters);
    }
    return value;
}

// The nearest integer to a number when that lies in low..high, otherwise
// `otherwise` (low is at least 0); never a failure, so a layer named 1E99 is
// just another name.
int wholeNumberExactly(std::string_view characters, int low, int high, int otherwise);
inline int wholeNumber(std::string_view characters, int low, int high, int otherwise) {
    constexpr std::size_t plainDigits = 3; // "7", "62", "256": read at once
    if (characters.empty() || characters.size() > plainDigits) {
        return wholeNumberExactly(characters, low, high, otherwise);
    }
    int n = 0;
    for (const char c : characters) {
        const auto digit = static_cast<unsigned>(c - '0');
        if (digit > 9) {
            return wholeNumberExactly(characters, low, high, otherwise);
        }
        n = n * 10 + static_cast<int>(digit);
    }
    return n < low || n > high ? otherwise : n;
}

[[noreturn]] void raiseRealOverflow();

// A value stored as a real32: beyond the range (or not a number) is the
// failure overflow, never an infinity.
inline real32 checkedReal(double value) {
    constexpr auto largest = static_cast<double>(std::numeric_limits<real32>::max());
    if (!(value <= largest && value >= -largest)) {
        raiseRealOverflow();
    }
    return static_cast<real32>(value);
}

} // namespace quelmar
