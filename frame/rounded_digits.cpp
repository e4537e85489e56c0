/*
 * Rounds a digit string by the digits cut off behind it, an exact half going to the even digit; 99
 * followed by 5 carries through both nines and becomes 100.
 */
#include "frame/number_text.h"

namespace quelmar {

std::string roundedDigits(std::string digits, const std::string& following) {
    if (following.empty()) {
        return digits;
    }
    // A leading 5 is more than half only if a nonzero digit follows: 12 with 50 stays 12, but 12
    // with 501 becomes 13.
    const bool aboveHalf =
        following[0] > '5' ||
        (following[0] == '5' && following.find_first_not_of('0', 1) != std::string::npos);
    const bool exactHalf = following[0] == '5' && !aboveHalf;
    const bool lastOdd = !digits.empty() && (digits.back() - '0') % 2 != 0;
    if (!aboveHalf && !(exactHalf && lastOdd)) {
        return digits;
    }
    for (auto at = digits.rbegin(); at != digits.rend(); ++at) {
        if (*at != '9') {
            ++*at;
            return digits;
        }
        *at = '0';
    }
    return "1" + digits;
}

} // namespace quelmar
