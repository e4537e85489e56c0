#include "geometry/curve_flattening.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

int ChordsWithin(double radius, double sweep, double tolerance) {
    const double r = std::fabs(radius), a = std::fabs(sweep);
    if (r <= tolerance || a == 0) {
        return 1;
    }
    // r (1 - cos(a / 2)) <= tolerance for the chord's angle a.
    const double widest = 2 * std::acos(1 - tolerance / r);
    constexpr double mostChords = 1e6;
    return static_cast<int>(std::min(std::ceil(a / widest), mostChords));
}

} // namespace quelmar
