#include "commands/outline/outline_build.h"

#include "geometry/offset_geometry.h"
#include "library/library.h"
#include "state/entity_rows.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quelmar {

namespace {
// Writes one outline's entities one after the other from the start of its half
// of the block.
struct OutlineWriter {
    CommonBlock& c;
    OutlineSide& side;
    int16 next;

    // The row of a new entity must leave room before entityCapacity.
    bool room() const { return c.entityCapacity - next > 0; }

    void written(int16 rows) {
        side.count = static_cast<int16>(side.count + 1);
        next = static_cast<int16>(next + rows);
    }

    bool line(PrecisePoint start, PrecisePoint end) {
        if (!room()) {
            return false;
        }
        writeLine(c.entities, next,
                  {{entityClass::line, c.lineLevel, c.lineType, c.penType, 0, 1},
                   stored(start),
                   stored(end)});
        written(1);
        return true;
    }

    bool arc(const ArcOffset& offset, const ArcEntity& source, int byte2) {
        if (!room()) {
            return false;
        }
        writeArc(c.entities, next,
                 {{entityClass::arc, c.arcLevel, c.lineType, c.penType, byte2, 2},
                  stored(offset.start),
                  stored(offset.end),
                  source.angles,
                  source.centre,
                  stored(offset.start)});
        written(2);
        return true;
    }
};

// The counterpart of a line moves it gap to its right; passed backwards, it is
// stored from its end so that it starts where the outline meets it first.
bool lineCounterpart(OutlineWriter& w, int16 row, bool reversed, real32 gap) {
    const LineEntity source = readLine(w.c.entities, row);
    const PrecisePoint from = precise(source.from), to = precise(source.to);
    if (hasNoLength(from, to)) {
        return true; // a line of no length has no counterpart
    }
    Segment moved = offsetLine(from, to, gap);
    if (reversed) {
        std::swap(moved.start, moved.end);
    }
    return w.line(moved.start, moved.end);
}

// An arc keeps its counter-clockwise sense; byte 2 tells the way the contour
// passes it.
bool arcCounterpart(OutlineWriter& w, int16 row, bool reversed, real32 gap) {
    const ArcEntity source = readArc(w.c.entities, row);
    const PrecisePoint centre = precise(source.centre);
    const ArcOffset offset =
        offsetArc(centre, distanceBetween(precise(source.start), centre),
                  source.angles.startDegrees, source.angles.endDegrees, gap, w.c.piValue);
    if (!offset.exists) {
        return true; // vanished on this side: the outline goes on with the next element
    }
    return w.arc(offset, source, reversed ? 1 : 0);
}

bool counterpart(OutlineWriter& w, real32 element, bool reversed, real32 gap) {
    const auto row = static_cast<int16>(std::fabs(element));
    return element > 0 ? lineCounterpart(w, row, reversed, gap)
                       : arcCounterpart(w, row, reversed, gap);
}
} // namespace

bool buildOutlines(CommonBlock& c, const TracedContour& contour, OutlineBlock& block) {
    const int16 half = contour.rowCount;
    block = {};
    block.firstRow = c.entityCount;
    block.rows = static_cast<int16>(2 * half);
    const int blockEnd = block.firstRow + block.rows - 1;
    // The block may hold rows of work discarded before; an outline that ends
    // early leaves the rest of its half empty.
    ClearTableRows(c.entities, block.firstRow,
                   static_cast<int16>(std::min<int>(blockEnd, c.entityCapacity)));
    OutlineWriter right{c, block.sides[0], block.firstRow};
    OutlineWriter left{c, block.sides[1], static_cast<int16>(block.firstRow + half)};
    right.side.firstRow = right.next;
    left.side.firstRow = left.next;
    for (int k = 1; k <= contour.count; ++k) {
        const real32 element = c.contourElements(k);
        const bool reversed = c.contourReversed(k) != 0;
        // Passed backwards, the right-hand side of the contour is the element's left.
        const real32 gap = reversed ? -c.outlineGap : c.outlineGap;
        if (!counterpart(right, element, reversed, gap) ||
            !counterpart(left, element, reversed, -gap)) {
            return false;
        }
    }
    // Outlines that end early leave the block's end unchecked by the rows above.
    return blockEnd <= c.entityCapacity;
}

std::vector<int16> outlineRows(const EntityTable& table, const OutlineSide& side) {
    std::vector<int16> rows;
    int row = side.firstRow;
    for (int k = 0; k < side.count; ++k) {
        rows.push_back(static_cast<int16>(row));
        row += std::max<int>(table.word(row, 1)[3], 1);
    }
    return rows;
}

} // namespace quelmar
