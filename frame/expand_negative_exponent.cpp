/*
 * Puts n - 1 zeros before the mantissa's bare digits: "1.5" with n = 3 gives ".0015"; n must be at
 * least 1.
 */
#include "frame/number_text.h"

namespace quelmar {

std::string expandNegativeExponent(const std::string& mantissa, int n, bool negative) {
    std::string digits;
    for (char c : mantissa) {
        if (c != '-' && c != '.') {
            digits += c;
        }
    }
    return (negative ? "-." : ".") + std::string(static_cast<std::size_t>(n - 1), '0') + digits;
}

} // namespace quelmar
