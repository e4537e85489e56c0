/*
 * Collects the entities of a table symbol, copied to its insertion point. symbolCopies walks the
 * symbol's range of rows, and mappedCopy puts each entity into a small table of its own, where
 * mapEntityRows can change the points while the drawing's rows stay as they are.
 */
#include "frame/symbol_copies.h"

#include "frame/map_entity_rows.h"

#include <algorithm>

namespace quelmar {

namespace {
SymbolCopy mappedCopy(const CommonBlock& c, const Placement& placement, int from,
                      const Attributes& a) {
    EntityTable copy(std::max(1, a.size));
    for (int k = 0; k < copy.rows(); ++k) {
        copy.setRowBytes(1 + k, c.entities.rowBytes(from + k));
    }
    mapEntityRows(copy, 1, a, placement);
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
    const Placement placement = placementOf(symbol.base, symbol.insertion, symbol.degrees,
                                            symbol.xScale, symbol.yScale, c.piValue);
    // The range from symbolRows is cut to the rows the entity table has, so the walk cannot start
    // before row 1 or pass the end.
    const int last = std::min<int>(c.symbolRows(symbol.symbol, 2), c.entities.rows());
    int e = std::max<int>(1, c.symbolRows(symbol.symbol, 1));
    while (e <= last) {
        if (c.entities.isCleared(e)) {
            ++e;
            continue;
        }
        const Attributes a = decodeAttributes(c.entities.word(e, 1));
        const int size = std::max(1, a.size);
        // The entity's last row counts: 3 rows from row 8 end at row 10, so a table of 10 rows
        // still holds it.
        if (mappedPointRows(a) > 0 && e + size - 1 <= c.entities.rows()) {
            copies.push_back(mappedCopy(c, placement, e, a));
        }
        e += size;
    }
    return copies;
}

} // namespace quelmar
