#pragma once
// The two outlines of a traced contour as rows of the entity table: built
// beyond entityCount, one counterpart per contour element on each side, and
// joined so that neighbouring elements meet. Nothing here draws.

#include "state/common_block.h"

#include <array>
#include <vector>

namespace quelmar {

// A traced contour: its elements are entries 1 .. count of the three work
// tables of the COMMON block, rowCount the rows they occupy.
struct TracedContour {
    int16 count = 0;
    int16 rowCount = 0;
    bool closed = false;
};

// One outline: its `count` elements lie in consecutive rows from firstRow.
struct OutlineSide {
    int16 firstRow = 0;
    int16 count = 0;
};

// The block reserved for the two outlines: rows firstRow .. firstRow + rows - 1,
// outline 1 (right of the contour direction) from firstRow, outline 2 (left of
// it) from firstRow + rows / 2.
struct OutlineBlock {
    int16 firstRow = 0;
    int16 rows = 0;
    std::array<OutlineSide, 2> sides;
};

// Writes both outlines of the contour at outlineGap from entityCount on. Returns
// false when the table is full, at the first entity whose row leaves no room or
// when the block reaches past entityCapacity; what was written stays uncounted.
bool buildOutlines(CommonBlock& c, const TracedContour& contour, OutlineBlock& block);

// Makes the neighbouring elements of one outline meet, with the closing joint
// first for a closed contour. An arc that the joints leave without sweep is
// taken out of the outline, which then holds one element fewer. An outline of
// fewer than two elements is left as it is.
void joinOutline(CommonBlock& c, OutlineSide& side, bool closed);

// The rows of the entities of an outline, in order.
std::vector<int16> outlineRows(const EntityTable& table, const OutlineSide& side);

} // namespace quelmar
