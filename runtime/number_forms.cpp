#include "runtime/number_forms.h"

#include "runtime/failure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quelmar {

namespace {
constexpr int significantDigits = 7;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The float rounded to 7 significant digits: the digits without trailing zeros
// and the decimal exponent of the first one. Printing the float's exact double
// value does the rounding on its true decimal expansion, so 0.1f gives "1"; an
// exact tie goes to the even neighbour, like the status line's own rounding.
struct RoundedDecimal {
    std::string digits;
    int exponent = 0;
};

RoundedDecimal roundToSignificant(float magnitude) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*e", significantDigits - 1,
                  static_cast<double>(magnitude));
    RoundedDecimal rounded;
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
        if (isDigit(*p)) {
            rounded.digits += *p;
        }
    }
    rounded.exponent = std::atoi(p + 1);
    while (rounded.digits.size() > 1 && rounded.digits.back() == '0') {
        rounded.digits.pop_back();
    }
    return rounded;
}

std::string fixedText(const RoundedDecimal& r) {
    const int count = static_cast<int>(r.digits.size());
    if (r.exponent < 0) {
        return "." + std::string(static_cast<std::size_t>(-r.exponent - 1), '0') + r.digits;
    }
    const int whole = r.exponent + 1;
    if (count <= whole) {
        return r.digits + std::string(static_cast<std::size_t>(whole - count), '0');
    }
    return r.digits.substr(0, static_cast<std::size_t>(whole)) + "." +
           r.digits.substr(static_cast<std::size_t>(whole));
}

std::string exponentText(const RoundedDecimal& r) {
    std::string mantissa = r.digits.substr(0, 1);
    if (r.digits.size() > 1) {
        mantissa += "." + r.digits.substr(1);
    }
    // A float's decimal exponent lies within -45..38: two digits always suffice.
    const std::string digits = std::to_string(std::abs(r.exponent));
    return mantissa + (r.exponent < 0 ? "E-" : "E+") + (digits.size() < 2 ? "0" : "") + digits;
}
} // namespace

std::string shortRealText(float x) {
    // The platform has no infinity or not-a-number: reaching one is an overflow.
    if (!std::isfinite(x)) {
        raiseFailure(failure::overflow, "no finite value to print");
    }
    const std::string sign = x >= 0 ? " " : "-";
    if (x == 0) {
        return sign + "0";
    }
    const RoundedDecimal r = roundToSignificant(std::fabs(x));
    // Digit positions of the fixed form: leading zeros after the point count.
    const int count = static_cast<int>(r.digits.size());
    const int positions =
        r.exponent < 0 ? -r.exponent - 1 + count : std::max(r.exponent + 1, count);
    return sign + (positions <= significantDigits ? fixedText(r) : exponentText(r));
}

std::string integerText(long value) {
    return (value < 0 ? "" : " ") + std::to_string(value);
}

float textToNumber(std::string_view text) {
    if (const std::optional<float> value = textToNumberWithin(text)) {
        return *value;
    }
    raiseFailure(failure::overflow, "number beyond the real range: " + std::string(text));
}

std::optional<float> textToNumberWithin(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    // The accepted characters, rewritten in the C library's own form for strtof.
    std::string accepted;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        accepted += text[at++];
    }
    bool anyDigit = false, pointSeen = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (isDigit(c)) {
            anyDigit = true;
        } else if (c == '.' && !pointSeen) {
            pointSeen = true;
        } else {
            break;
        }
        accepted += c;
    }
    if (!anyDigit) {
        return 0.0f;
    }
    if (at < text.size() &&
        (text[at] == 'E' || text[at] == 'e' || text[at] == 'D' || text[at] == 'd')) {
        std::size_t next = at + 1;
        std::string exponent = "e";
        if (next < text.size() && (text[next] == '+' || text[next] == '-')) {
            exponent += text[next++];
        }
        if (next < text.size() && isDigit(text[next])) {
            for (; next < text.size() && isDigit(text[next]); ++next) {
                exponent += text[next];
            }
            accepted += exponent;
        }
    }
    const float value = std::strtof(accepted.c_str(), nullptr);
    if (std::isinf(value)) {
        return std::nullopt;
    }
    // A value too small for a float reads as 0, and the platform has no -0.
    return value == 0 ? 0.0f : value;
}

std::int16_t nearestInt16(double value) {
    if (!std::isfinite(value)) {
        raiseFailure(failure::overflow, "no finite value to round");
    }
    if (const std::optional<std::int16_t> rounded = nearestInt16Within(value)) {
        return *rounded;
    }
    raiseFailure(failure::overflow, "rounded value beyond -32768..32767");
}

std::optional<std::int16_t> nearestInt16Within(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    double rounded = std::floor(value);
    const double fraction = value - rounded; // exact for every finite double
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0)) {
        rounded += 1;
    }
    if (rounded < -32768 || rounded > 32767) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(rounded);
}

std::int16_t checkedInt16(long value) {
    if (value < -32768 || value > 32767) {
        raiseFailure(failure::overflow, "integer beyond -32768..32767");
    }
    return static_cast<std::int16_t>(value);
}

} // namespace quelmar
