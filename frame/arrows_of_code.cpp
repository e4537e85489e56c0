#include "frame/dimension_arrows.h"
#include "geometry/plane_geometry.h"

namespace quelmar {

std::vector<DimensionArrow> arrowsOfCode(int code, Point d1, Point d2, real32 piValue) {
    std::vector<DimensionArrow> arrows;
    if (code <= 0) {
        return arrows;
    }
    const real32 lineDegrees = vectorAngle(d2.x - d1.x, d2.y - d1.y, piValue);
    const real32 backDegrees = turnedDegrees(lineDegrees, 180.0f);
    const bool atStart = code <= 20;
    const bool atEnd = code <= 10 || code > 20;
    const int symbol = code <= 10 ? code : (code <= 20 ? code - 10 : code - 20);
    if (atStart) {
        arrows.push_back({symbol, d1, backDegrees});
    }
    if (atEnd) {
        arrows.push_back({symbol, d2, lineDegrees});
    }
    return arrows;
}

} // namespace quelmar
