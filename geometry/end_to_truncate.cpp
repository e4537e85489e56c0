#include "geometry/sweep_geometry.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace quelmar {

namespace {
constexpr std::size_t count = 4;

// Positions wrap: after the fourth comes the first, before the first the fourth.
std::size_t after(std::size_t position) {
    return (position + 1) % count;
}
std::size_t before(std::size_t position) {
    return (position + count - 1) % count;
}

bool withinArc(double theta, double a1, double a2) {
    return a2 >= a1 ? (a1 <= theta && theta <= a2) : (theta >= a1 || theta <= a2);
}
} // namespace

LineEnd endToTruncate(double a1, double a2, double startTheta, double endTheta) {
    if (withinArc(startTheta, a1, a2)) {
        return LineEnd::start;
    }
    if (withinArc(endTheta, a1, a2)) {
        return LineEnd::end;
    }
    // An insertion sort in which a value passes another only when it is smaller
    // by more than the tolerance.
    std::array<double, count> s{a1, startTheta, endTheta, a2};
    for (std::size_t i = 1; i < count; ++i) {
        for (std::size_t j = i; j > 0 && s[j - 1] - s[j] > angleOrderTolerance; --j) {
            std::swap(s[j - 1], s[j]);
        }
    }
    std::size_t i = 0;
    while (s[i] != a1) {
        ++i;
    }
    std::size_t first = 0, second = 0; // the positions of the two values that may be taken
    if (s[after(i)] == a2) {
        const std::size_t j = after(i);
        first = after(j);
        second = before(i);
        if (!(std::fabs(s[first] - s[j]) < std::fabs(s[second] - s[i]))) {
            first = second;
        }
    } else if (i > 0 && s[i - 1] == a2) {
        const std::size_t j = i - 1;
        first = before(j);
        second = after(i);
        if (!(std::fabs(s[first] - s[j]) < std::fabs(s[second] - s[i]))) {
            first = second;
        }
    } else {
        return LineEnd::start;
    }
    return s[first] == startTheta ? LineEnd::start : LineEnd::end;
}

} // namespace quelmar
