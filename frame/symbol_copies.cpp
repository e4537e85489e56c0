#include "frame/symbol_copies.h"

#include "geometry/plane_geometry.h"
#include "library/library.h"

#include <algorithm>

namespace quelmar {

namespace {
// The rows of an entity whose columns 2 to 5 hold two points.
int pointRows(const Attributes& a) {
    switch (a.entityClass) {
    case entityClass::line:
        return 1;
    case entityClass::circle:
    case entityClass::arc3:
    case entityClass::arc:
        return 2;
    case entityClass::text:
        return std::min(a.size, 2);
    case entityClass::dimensionLine:
        return std::min(a.size, 3); // the line, and the base and top lines of its text
    default:
        return 0;
    }
}

SymbolCopy mappedCopy(const CommonBlock& c, const SymbolFromTable& symbol, int from,
                      const Attributes& a) {
    EntityTable copy(std::max(1, a.size));
    for (int k = 0; k < copy.rows(); ++k) {
        copy.setRowBytes(1 + k, c.entities.rowBytes(from + k));
    }
    // TransformPoint takes its angle as a real32, as the library's operations do.
    const auto angle = static_cast<real32>(toRadians(symbol.degrees, c.piValue));
    const real32 mode =
        symbol.degrees == 0 && symbol.xScale == 1 && symbol.yScale == 1 ? 0.0f : 1.0f;
    for (int k = 1; k <= pointRows(a); ++k) {
        for (int column : {2, 4}) {
            real32 x = copy.real(k, column);
            real32 y = copy.real(k, column + 1);
            TransformPoint(symbol.base.x, symbol.base.y, symbol.insertion.x, symbol.insertion.y,
                           angle, symbol.xScale, symbol.yScale, mode, x, y);
            copy.setReal(k, column, x);
            copy.setReal(k, column + 1, y);
        }
    }
    SymbolCopy mapped{a, {}};
    for (int k = 1; k <= copy.rows(); ++k) {
        mapped.rows.push_back(copy.rowBytes(k));
    }
    return mapped;
}
} // namespace

std::vector<SymbolCopy> symbolCopies(const CommonBlock& c, const SymbolFromTable& symbol) {
    std::vector<SymbolCopy> copies;
    if (symbol.symbol < 1 || symbol.symbol > c.symbolRows.rows()) {
        return copies;
    }
    const int last = std::min<int>(c.symbolRows(symbol.symbol, 2), c.entities.rows());
    int e = std::max<int>(1, c.symbolRows(symbol.symbol, 1));
    while (e <= last) {
        if (c.entities.isCleared(e)) {
            ++e;
            continue;
        }
        const Attributes a = decodeAttributes(c.entities.word(e, 1));
        const int size = std::max(1, a.size);
        if (pointRows(a) > 0 && e + size - 1 <= c.entities.rows()) {
            copies.push_back(mappedCopy(c, symbol, e, a));
        }
        e += size;
    }
    return copies;
}

} // namespace quelmar
