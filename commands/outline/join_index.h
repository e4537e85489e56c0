#pragma once
// The elements that the walk along a contour may join: the lines and arcs of
// the drawing as it was when the contour was started, found by their end
// points. An element touches the chain end when one of its stored end points
// equals it exactly.

#include "geometry/plane_geometry.h"
#include "state/entity_table.h"

#include <cstdint>
#include <vector>

namespace quelmar {

// How an element meets the chain end.
namespace joinSide {
inline constexpr int16 none = 0;
inline constexpr int16 start = 1; // its start point is the chain end
inline constexpr int16 end = 2;   // its end point is
} // namespace joinSide

struct Touching {
    int count = 0; // 0, 1, or 2 for two or more
    int16 row = 0; // the first one found, in row order
    int16 side = joinSide::none;
};

class JoinIndex {
public:
    // Rows 10 .. endRow - 1, stepped through by the row count of each entity.
    JoinIndex(const EntityTable& table, int16 endRow);

    // The elements touching the point, in row order, leaving out the element
    // found last, those whose rows are marked in inContour (indexed by row) and
    // rows cleared since the index was made. The search stops at the second.
    Touching touching(Point at, int16 lastFound, const std::vector<char>& inContour,
                      const EntityTable& table) const;

private:
    struct Element {
        int16 row;
        Point start, end;
    };
    struct Key {
        std::uint64_t point;
        int element; // index into elements, which lie in row order
    };

    std::vector<Element> elements;
    std::vector<Key> keys; // sorted by point, then by element
};

} // namespace quelmar
