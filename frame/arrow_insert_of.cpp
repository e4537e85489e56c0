/*
 * Builds the scale 1 symbol entity for an arrow. The number is checked against the host's count
 * and both tables first, because the base point is read from that row.
 */
#include "frame/dimension_arrows.h"

namespace quelmar {

std::optional<SymbolFromTable> arrowInsertOf(const CommonBlock& c, const DimensionArrow& arrow,
                                             int level) {
    if (arrow.symbol < 1 || arrow.symbol > c.segmentCount || arrow.symbol > c.symbolRows.rows() ||
        arrow.symbol > c.symbolTable.rows()) {
        return std::nullopt;
    }
    const Point base{c.symbolTable(arrow.symbol, 1), c.symbolTable(arrow.symbol, 2)};
    return SymbolFromTable{level, arrow.symbol, arrow.at, 1, 1, arrow.degrees, base};
}

} // namespace quelmar
