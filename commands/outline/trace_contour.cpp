#include "commands/outline/contour_trace.h"

#include "commands/outline/join_index.h"
#include "state/entity_rows.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {
// The start and end points of a line or an arc, in its first row.
LineEntity endsOf(const EntityTable& table, int row) {
    return readLine(table, row);
}

bool isLine(const EntityTable& table, int16 row) {
    return decodeAttributes(table.word(row, 1)).entityClass == entityClass::line;
}

// Step 7 of the walk: the element becomes entry n + 1, and the chain end moves
// to its far end. Returns false when the work tables are full.
bool append(CommonBlock& c, ContourWalk& w, int16 row, int16 side) {
    TracedContour& t = w.traced;
    if (t.count >= workTableLength(c)) {
        return false;
    }
    const bool line = isLine(c.entities, row);
    t.count = static_cast<int16>(t.count + 1);
    c.contourRows(t.count) = row;
    c.contourElements(t.count) = static_cast<real32>(line ? row : -row);
    c.contourReversed(t.count) = side == joinSide::end ? 1.0f : 0.0f;
    t.rowCount = static_cast<int16>(t.rowCount + (line ? 1 : 2));
    w.inContour[static_cast<std::size_t>(row)] = 1;
    w.lastFound = row;
    const LineEntity ends = endsOf(c.entities, row);
    w.chainEnd = side == joinSide::end ? ends.from : ends.to;
    t.closed = w.chainEnd == w.start;
    return true;
}

void resetWalk(ContourWalk& w, const CommonBlock& c) {
    w.inContour.assign(static_cast<std::size_t>(c.entities.rows()) + 1, 0);
    w.traced = {};
    w.turnedBack = false;
    w.lastFound = 0;
}
} // namespace

int workTableLength(const CommonBlock& c) {
    return std::min({c.contourElements.rows(), c.contourReversed.rows(), c.contourRows.rows()});
}

Point contourStartOf(const CommonBlock& c, int k) {
    const LineEntity ends = endsOf(c.entities, static_cast<int>(std::fabs(c.contourElements(k))));
    return c.contourReversed(k) != 0 ? ends.to : ends.from;
}

void clearWorkTables(CommonBlock& c, const TracedContour& traced) {
    const int entries = std::min<int>(traced.rowCount, workTableLength(c));
    for (int k = 1; k <= entries; ++k) {
        c.contourElements(k) = 0;
        c.contourReversed(k) = 0;
        c.contourRows(k) = 0;
    }
}

TraceOutcome traceContour(CommonBlock& c, int16 picked, ContourWalk& w, const WalkHooks& hooks) {
    resetWalk(w, c);
    // Only what was in the drawing when the contour was started can be joined.
    const JoinIndex index(c.entities, c.entityCount);
    const LineEntity ends = endsOf(c.entities, picked);
    w.start = ends.from;
    if (!append(c, w, picked, joinSide::start)) {
        return TraceOutcome::tooLong;
    }
    // A full circle is a contour of its own.
    if (!isLine(c.entities, picked) && ends.from == ends.to) {
        return TraceOutcome::found;
    }
    w.otherEnd = ends.from;
    while (true) {
        hooks.crossAt(w.chainEnd);
        const Touching touching = index.touching(w.chainEnd, w.lastFound, w.inContour, c.entities);
        int16 row = touching.row, side = touching.side;
        if (touching.count == 0) {
            if (w.traced.count > 1 || w.turnedBack) {
                return TraceOutcome::found; // open
            }
            // Nothing beyond the end of the element picked: try its start.
            c.contourReversed(1) = 1;
            w.chainEnd = w.otherEnd;
            w.turnedBack = true;
            continue;
        }
        if (touching.count > 1) {
            const BoundaryChoice choice = hooks.decide(w.chainEnd);
            if (choice.left) {
                return TraceOutcome::left;
            }
            if (choice.row == 0) {
                return TraceOutcome::abandoned;
            }
            row = choice.row;
            side = endsOf(c.entities, row).to == w.chainEnd ? joinSide::end : joinSide::start;
        }
        if (!append(c, w, row, side)) {
            return TraceOutcome::tooLong;
        }
        if (w.traced.closed) {
            return TraceOutcome::found;
        }
    }
}

} // namespace quelmar
