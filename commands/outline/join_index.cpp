#include "commands/outline/join_index.h"

#include "state/attribute_word.h"

#include <algorithm>
#include <bit>

namespace quelmar {

namespace {
// Equal stored values give equal keys: the two zeros, the only equal values
// with different bits, share one.
std::uint64_t keyOf(Point p) {
    const auto bits = [](real32 v) { return std::bit_cast<std::uint32_t>(v == 0 ? 0.0f : v); };
    return static_cast<std::uint64_t>(bits(p.x)) << 32 | bits(p.y);
}

bool lineOrArc(const Cell& word) {
    const int entityClass = decodeAttributes(word).entityClass;
    return entityClass >= entityClass::line && entityClass <= entityClass::arc;
}
} // namespace

JoinIndex::JoinIndex(const EntityTable& table, int16 endRow) {
    const int end = std::min<int>(endRow, table.rows() + 1);
    for (int row = firstDrawingRow; row < end;) {
        const Cell& word = table.word(row, 1);
        if (!table.isCleared(row) && lineOrArc(word)) {
            const auto ordinal = static_cast<int>(elements.size());
            const Point start{table.real(row, 2), table.real(row, 3)};
            const Point finish{table.real(row, 4), table.real(row, 5)};
            elements.push_back({static_cast<int16>(row), start, finish});
            keys.push_back({keyOf(start), ordinal});
            if (start != finish) {
                keys.push_back({keyOf(finish), ordinal});
            }
        }
        // A cleared row counts as one row, and so does a corrupt row count of 0.
        row += std::max<int>(word[3], 1);
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return a.point != b.point ? a.point < b.point : a.element < b.element;
    });
}

Touching JoinIndex::touching(Point at, int16 lastFound, const std::vector<char>& inContour,
                             const EntityTable& table) const {
    const std::uint64_t wanted = keyOf(at);
    auto first = std::lower_bound(keys.begin(), keys.end(), wanted,
                                  [](const Key& k, std::uint64_t p) { return k.point < p; });
    Touching found;
    // Keys of one point are in row order; an element whose two ends are both
    // the point has only one key.
    for (auto k = first; k != keys.end() && k->point == wanted; ++k) {
        const Element& e = elements[static_cast<std::size_t>(k->element)];
        if (e.row == lastFound || inContour[static_cast<std::size_t>(e.row)] != 0 ||
            table.isCleared(e.row)) {
            continue;
        }
        if (++found.count == 1) {
            found.row = e.row;
            found.side = e.start == at ? joinSide::start : joinSide::end;
        } else {
            break;
        }
    }
    return found;
}

} // namespace quelmar
