#include "frame/dimension_text_rules.h"

#include "frame/number_text.h"
#include "runtime/number_forms.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quelmar {

std::string dimensionValueText(real32 value, int decimals) {
    std::string t = shortRealText(value);
    // Values are lengths; a negative one only keeps its sign in front.
    const std::string sign = t.starts_with("-") ? "-" : "";
    t.erase(0, 1);
    const std::size_t e = t.find('E');
    if (e != std::string::npos) {
        if (t[e + 1] == '+') {
            return sign + t;
        }
        t = expandNegativeExponent(t.substr(0, e), std::atoi(t.c_str() + e + 2), false);
    }

    const auto places = static_cast<std::size_t>(std::max(decimals, 0));
    const std::size_t point = t.find('.');
    if (point == std::string::npos) {
        return sign + (places == 0 ? t : t + "." + std::string(places, '0'));
    }
    if (places == 0) {
        // The value itself is rounded, not its printed digits: 1.4999999 prints
        // as 1.5 but is nearer 1. An exact half goes to the even neighbour.
        return sign + std::to_string(static_cast<long long>(
                          std::nearbyint(std::fabs(static_cast<double>(value)))));
    }
    const std::string whole = t.substr(0, point);
    const std::string fraction = t.substr(point + 1);
    if (places > fraction.size()) {
        return sign + t + std::string(places - fraction.size(), '0');
    }
    const std::string digits =
        roundedDigits(whole + fraction.substr(0, places), fraction.substr(places));
    return sign + digits.substr(0, digits.size() - places) + "." +
           digits.substr(digits.size() - places);
}

} // namespace quelmar
