#include "frame/symbol_copies.h"

#include <algorithm>

namespace quelmar {

std::vector<SymbolCopy> symbolCopies(const CommonBlock& c, const SymbolFromTable& symbol) {
    if (symbol.symbol < 1 || symbol.symbol > c.symbolRows.rows()) {
        return {};
    }
    const int tableRows = c.entities.rows();
    const int first = std::max<int>(1, c.symbolRows(symbol.symbol, 1));
    const int last = std::min<int>(c.symbolRows(symbol.symbol, 2), tableRows);
    if (first > last) {
        return {};
    }
    // An entity that starts by the last row may run on past it, within the table.
    const std::span<const EntityRow> rows{&c.entities.rowBytes(first),
                                          static_cast<std::size_t>(tableRows - first + 1)};
    return placedCopies(
        rows, static_cast<std::size_t>(last - first + 1),
        {symbol.base, symbol.insertion, symbol.degrees, symbol.xScale, symbol.yScale}, c.piValue);
}

} // namespace quelmar
