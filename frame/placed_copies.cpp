/*
 * Copies the entities in a span of rows to where a symbol is placed. placedCopies walks the span
 * entity by entity, and mappedCopy carries the points of each one through TransformPoint, leaving
 * the rows it was given unchanged. The angle and mode are worked out once for the whole placement.
 */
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
        // Capped by the size, so a text of one row has just that row mapped.
        return std::min(a.size, 2);
    case entityClass::dimensionLine:
        return std::min(a.size, 3); // the line, and the base and top lines of its text
    default:
        return 0;
    }
}

// TransformPoint's angle (a real32, as the library's operations take it) and
// mode, the same for every entity of a placement.
struct Mapping {
    real32 angle = 0, mode = 0;
};

Mapping mappingOf(const SymbolPlacement& placement, real32 piValue) {
    return {static_cast<real32>(toRadians(placement.degrees, piValue)),
            placement.degrees == 0 && placement.xScale == 1 && placement.yScale == 1 ? 0.0f : 1.0f};
}

SymbolCopy mappedCopy(std::span<const EntityRow> rows, const SymbolPlacement& placement,
                      const Mapping& mapping, const Attributes& a) {
    SymbolCopy mapped{a, {rows.begin(), rows.end()}};
    for (int k = 0; k < pointRows(a); ++k) {
        EntityRow& row = mapped.rows[static_cast<std::size_t>(k)];
        // Indices 1 and 3 are columns 2 and 4: the first turn maps the point in columns 2 and 3,
        // the second the one in 4 and 5.
        for (const std::size_t column : {std::size_t{1}, std::size_t{3}}) {
            real32 x = mbfToFloat(row[column]);
            real32 y = mbfToFloat(row[column + 1]);
            TransformPoint(placement.base.x, placement.base.y, placement.insertion.x,
                           placement.insertion.y, mapping.angle, placement.xScale, placement.yScale,
                           mapping.mode, x, y);
            row[column] = floatToMbf(x);
            row[column + 1] = floatToMbf(y);
        }
    }
    return mapped;
}
} // namespace

std::vector<SymbolCopy> placedCopies(std::span<const EntityRow> rows, std::size_t starts,
                                     const SymbolPlacement& placement, real32 piValue) {
    std::vector<SymbolCopy> copies;
    const Mapping mapping = mappingOf(placement, piValue);
    // starts limits where an entity may begin, not where it ends: with starts 4 and 10 rows, an
    // entity of 3 rows at index 3 is still copied whole, since 3 + 3 <= 10.
    const std::size_t last = std::min(starts, rows.size());
    std::size_t e = 0;
    while (e < last) {
        if (rows[e] == EntityRow{}) {
            ++e;
            continue;
        }
        const Attributes a = decodeAttributes(rows[e][0]);
        // A size of 0 counts as one row, or the walk would stay on the same row for ever.
        const auto size = static_cast<std::size_t>(std::max(1, a.size));
        if (pointRows(a) > 0 && e + size <= rows.size()) {
            copies.push_back(mappedCopy(rows.subspan(e, size), placement, mapping, a));
        }
        e += size;
    }
    return copies;
}

} // namespace quelmar
