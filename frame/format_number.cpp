#include "frame/format_number.h"

#include "runtime/number_forms.h"

#include <cstdlib>
#include <string>

namespace quelmar {

namespace {
constexpr std::size_t decimals = 4;

// ".", n - 1 zeros and the mantissa's digits: the plain form of mantissa E-n.
std::string expandNegativeExponent(const std::string& mantissa, int n, bool negative) {
    std::string digits;
    for (char c : mantissa) {
        if (c != '-' && c != '.') {
            digits += c;
        }
    }
    return (negative ? "-." : ".") + std::string(static_cast<std::size_t>(n - 1), '0') + digits;
}

// The first four decimals rounded by the rest, an exact half to the even one.
long roundedDecimals(const std::string& f) {
    long d = std::stol(f.substr(0, decimals));
    const std::string rest = f.substr(decimals);
    if (rest.empty()) {
        return d;
    }
    const bool aboveHalf =
        rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
    const bool exactHalf = rest[0] == '5' && !aboveHalf;
    if (aboveHalf || (exactHalf && d % 2 != 0)) {
        ++d;
    }
    return d;
}
} // namespace

std::string formatNumber(float x) {
    std::string t = shortRealText(x);
    if (t.starts_with("-.")) {
        t = "-0" + t.substr(1);
    }
    if (t.starts_with(" ")) {
        t.erase(0, 1);
    }
    const bool negative = t.starts_with("-");

    const std::size_t e = t.find('E');
    if (e != std::string::npos) {
        if (t[e + 1] == '+') {
            return t;
        }
        t = expandNegativeExponent(t.substr(0, e), std::atoi(t.c_str() + e + 2), negative);
    }

    const std::size_t point = t.find('.');
    if (point == std::string::npos) {
        return t + "." + std::string(decimals, '0');
    }
    const std::string i = t.substr(0, point);
    const std::string f = t.substr(point + 1);
    if (f.size() < decimals) {
        return t + std::string(decimals - f.size(), '0');
    }

    // The integer part's digits; "" and "-" count as 0.
    const std::size_t firstDigit = negative ? 1 : 0;
    long magnitude = i.size() > firstDigit ? std::stol(i.substr(firstDigit)) : 0;
    long d = roundedDecimals(f);
    if (d == 10000) {
        ++magnitude;
        d = 0;
    }
    std::string whole = integerText(negative ? -magnitude : magnitude);
    if (negative && magnitude == 0) {
        whole[0] = '-';
    }
    const std::string fraction = std::to_string(d);
    return whole + "." + std::string(decimals - fraction.size(), '0') + fraction;
}

} // namespace quelmar
