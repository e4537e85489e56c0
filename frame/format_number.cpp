/*
 * Turns a number into text with four decimals by working on its short text form, not on the float.
 * A small exponent is first written out, then the decimals are padded with zeros or rounded as
 * digits.
 */
#include "frame/format_number.h"

#include "frame/number_text.h"
#include "runtime/number_forms.h"

#include <cstdlib>
#include <string>

namespace quelmar {

namespace {
constexpr std::size_t decimals = 4;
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
        // The offset e + 2 skips "E-", so that atoi reads the exponent as a positive count.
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

    // The integer part's digits and the first four decimals, rounded together
    // so that a carry runs into the integer part; "" and "-" count as 0.
    const std::string digits =
        roundedDigits(i.substr(negative ? 1 : 0) + f.substr(0, decimals), f.substr(decimals));
    const std::string integerDigits = digits.substr(0, digits.size() - decimals);
    const long magnitude = integerDigits.empty() ? 0 : std::stol(integerDigits);
    std::string whole = integerText(negative ? -magnitude : magnitude);
    // Zero has no sign as an integer, so "-" replaces the leading blank: -0.00004 gives "-0.0000".
    if (negative && magnitude == 0) {
        whole[0] = '-';
    }
    return whole + "." + digits.substr(digits.size() - decimals);
}

} // namespace quelmar
