/*
 * Splits an arrow code into a symbol and its ends: 3 puts symbol 3 at both, 13 at d1 only and 23
 * at d2 only. The arrow at d1 is turned by 180 degrees to point away from d2.
 */
#include "frame/dimension_arrows.h"
#include "geometry/plane_geometry.h"

namespace quelmar {

std::vector<DimensionArrow> arrowsOfCode(int code, Point d1, Point d2, real32 piValue) {
    std::vector<DimensionArrow> arrows;
    if (code <= 0) {
        return arrows;
    }
    const double lineDegrees = directionFrom(precise(d1), precise(d2), piValue);
    const double backDegrees = turnedDegrees(lineDegrees, 180.0);
    const bool atStart = code <= 20;
    const bool atEnd = code <= 10 || code > 20;
    const int symbol = code <= 10 ? code : (code <= 20 ? code - 10 : code - 20);
    if (atStart) {
        arrows.push_back({symbol, d1, storedReal(backDegrees)});
    }
    if (atEnd) {
        arrows.push_back({symbol, d2, storedReal(lineDegrees)});
    }
    return arrows;
}

} // namespace quelmar
