#include "geometry/sweep_geometry.h"

#include <array>
#include <cmath>
#include <utility>

namespace quelmar {

namespace {
constexpr int count = 4;

int wrapped(int position) {
    return (position + count) % count;
}

bool withinArc(real32 theta, real32 a1, real32 a2) {
    return a2 >= a1 ? (a1 <= theta && theta <= a2) : (theta >= a1 || theta <= a2);
}
} // namespace

LineEnd endToTruncate(real32 a1, real32 a2, real32 startTheta, real32 endTheta) {
    if (withinArc(startTheta, a1, a2)) {
        return LineEnd::start;
    }
    if (withinArc(endTheta, a1, a2)) {
        return LineEnd::end;
    }
    // An insertion sort in which a value passes another only when it is smaller
    // by more than the tolerance.
    std::array<real32, count> s{a1, startTheta, endTheta, a2};
    for (int i = 1; i < count; ++i) {
        for (int j = i; j > 0 && s[j - 1] - s[j] > angleOrderTolerance; --j) {
            std::swap(s[j - 1], s[j]);
        }
    }
    int i = 0;
    while (s[i] != a1) {
        ++i;
    }
    real32 first = 0, second = 0, firstGap = 0, secondGap = 0;
    if (s[wrapped(i + 1)] == a2) {
        const int j = wrapped(i + 1);
        first = s[wrapped(j + 1)];
        firstGap = std::fabs(first - s[j]);
        second = s[wrapped(i - 1)];
        secondGap = std::fabs(second - s[i]);
    } else if (i > 0 && s[i - 1] == a2) {
        const int j = i - 1;
        first = s[wrapped(j - 1)];
        firstGap = std::fabs(first - s[j]);
        second = s[wrapped(i + 1)];
        secondGap = std::fabs(second - s[i]);
    } else {
        return LineEnd::start;
    }
    const real32 chosen = firstGap < secondGap ? first : second;
    return chosen == startTheta ? LineEnd::start : LineEnd::end;
}

} // namespace quelmar
