#include "runtime/read_number.h"

#include "runtime/failure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace quelmar {

namespace {
constexpr int exactDigits = 19; // significant digits that a 64-bit integer holds
constexpr std::uint64_t exactMantissa = std::uint64_t{1} << 53; // exact as a double
constexpr int exactPowers = 22;      // 10^22 is the largest power of ten exact as a double
constexpr long exponentCap = 100000; // far beyond any double; keeps the sum from overflowing
// Half a unit in the last place above the largest real32: from here a value rounds to infinity.
constexpr double realLimit = 0x1.ffffffp127;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isExponentLetter(char c) {
    return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// The characters the rule accepts, in the C library's form, for the rare
// number that the exact fast path cannot take.
double slowValue(std::string_view accepted, std::size_t exponentAt) {
    std::string c(accepted);
    if (exponentAt != std::string::npos) {
        c[exponentAt] = 'e';
    }
    return std::strtod(c.c_str(), nullptr);
}
} // namespace

bool readNumberExactly(std::string_view characters, double& value) {
    const char* p = characters.data();
    const char* const end = p + characters.size();
    while (p != end && *p == ' ') {
        ++p;
    }
    const char* const start = p;
    const bool negative = p != end && *p == '-';
    if (p != end && (*p == '+' || *p == '-')) {
        ++p;
    }
    std::uint64_t mantissa = 0;
    int digits = 0;
    long exponent = 0;
    bool anyDigit = false, inexact = false, pointSeen = false;
    for (; p != end; ++p) {
        const char c = *p;
        if (c == '.' && !pointSeen) {
            pointSeen = true;
            continue;
        }
        if (!isDigit(c)) {
            break;
        }
        anyDigit = true;
        const int d = c - '0';
        if (mantissa == 0 && d == 0) {
            exponent -= pointSeen ? 1 : 0;
        } else if (digits < exactDigits) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(d);
            ++digits;
            exponent -= pointSeen ? 1 : 0;
        } else {
            exponent += pointSeen ? 0 : 1;
            inexact = inexact || d != 0;
        }
    }
    if (!anyDigit) {
        value = 0;
        return true;
    }
    std::size_t exponentAt = std::string::npos;
    if (p != end && isExponentLetter(*p)) {
        const char* q = p + 1;
        const bool exponentNegative = q != end && *q == '-';
        if (q != end && (*q == '+' || *q == '-')) {
            ++q;
        }
        if (q != end && isDigit(*q)) {
            exponentAt = static_cast<std::size_t>(p - start);
            long e = 0;
            for (; q != end && isDigit(*q); ++q) {
                e = std::min(e * 10 + (*q - '0'), exponentCap);
            }
            exponent += exponentNegative ? -e : e;
            p = q;
        }
    }
    double magnitude = 0;
    if (mantissa == 0) {
        magnitude = 0;
    } else if (!inexact && mantissa < exactMantissa && exponent >= -exactPowers &&
               exponent <= exactPowers) {
        // Both factors are exact, so the one rounding gives the nearest double.
        const double m = static_cast<double>(mantissa);
        magnitude = exponent >= 0 ? m * powersOfTen[exponent] : m / powersOfTen[-exponent];
    } else {
        magnitude = std::fabs(
            slowValue(std::string_view(start, static_cast<std::size_t>(p - start)), exponentAt));
    }
    if (!(magnitude < realLimit)) {
        return false;
    }
    // The platform has no -0.
    value = magnitude == 0 ? 0.0 : (negative ? -magnitude : magnitude);
    return true;
}

void raiseNumberOverflow(std::string_view characters) {
    raiseFailure(failure::overflow,
                 "number beyond the real range: " + std::string(characters.substr(0, 40)));
}

int wholeNumberExactly(std::string_view characters, int low, int high, int otherwise) {
    double value = 0;
    if (!readNumber(characters, value) || value < low - 0.5 || value > high + 0.5) {
        return otherwise;
    }
    // Non-negative here, so the cast takes the floor; an exact half goes to
    // the even neighbour, as the platform rounds.
    const double shifted = value + 0.5;
    int rounded = static_cast<int>(shifted);
    if (rounded == shifted && rounded % 2 != 0) {
        --rounded;
    }
    return rounded < low || rounded > high ? otherwise : rounded;
}

void raiseRealOverflow() {
    raiseFailure(failure::overflow, "value beyond the real range");
}

} // namespace quelmar
