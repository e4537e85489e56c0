/*
 * Keeps the fillet's working geometry in rows of the entity table, counted from scratchBase by
 * workingRowAt. Lines and circles written there take the level, line type and pen that the common
 * block holds at that moment. The two functions at the end touch no table: they compare points by
 * their distance from a centre.
 */
#include "commands/fillet/fillet_state.h"

#include <cmath>

namespace quelmar {

namespace {
constexpr real32 wholeTurn = 360;

real32 squaredDistance(Point a, Point b) {
    const real32 dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}
} // namespace

int workingRowAt(const Fillet& f, int offset) {
    return f.s.common.scratchBase + offset;
}

void writeWorkingLine(Fillet& f, int row, const Segment& line) {
    const CommonBlock& c = f.s.common;
    writeLine(
        f.s.common.entities, row,
        {{entityClass::line, c.lineLevel, c.lineType, c.penType, 0, 1}, line.start, line.end});
}

// The circle is read back from its row, so the caller works with the values as the table holds
// them. It starts and ends at its east point and sweeps the full 360 degrees.
Arc writeProbeCircle(Fillet& f, int row, Point centre, real32 radius) {
    CommonBlock& c = f.s.common;
    const Point east{centre.x + radius, centre.y};
    const Point west{centre.x - radius, centre.y};
    writeArc(c.entities, row,
             {{entityClass::circle, c.arcLevel, c.lineType, c.penType, 0, 2},
              east,
              east,
              {0, wholeTurn},
              centre,
              west});
    const ArcEntity probe = readArc(c.entities, row);
    return {probe.centre, arcRadius(probe), probe.start, probe.end};
}

// The last offset is cleared too; one below firstRecord clears nothing.
void clearRecords(Fillet& f, int lastOffset) {
    for (int offset = workingRow::firstRecord; offset <= lastOffset; ++offset) {
        f.s.common.entities.clearRow(workingRowAt(f, offset));
    }
}

// Records count from 0, and a touch point fills two columns, x and then y.
void storeTouch(Fillet& f, int record, int column, Point touch) {
    EntityTable& table = f.s.common.entities;
    const int row = workingRowAt(f, workingRow::firstRecord + record);
    table.setReal(row, column, touch.x);
    table.setReal(row, column + 1, touch.y);
}

std::optional<Point> touchPoint(const CandidatePair& pair, Point centre, real32 radius,
                                real32 tolerance) {
    if (!pair.found) {
        return std::nullopt;
    }
    // If both points lie on the circle, the first wins. With radius 5 and tolerance 0.01, a
    // distance of 5.008 is accepted and 5.02 is not.
    for (const Point p : {pair.first, pair.second}) {
        if (std::fabs(std::sqrt(squaredDistance(p, centre)) - radius) <= tolerance) {
            return p;
        }
    }
    return std::nullopt;
}

// The point nearer the centre comes first; at equal distances the given order stays.
std::pair<Point, Point> referencesFor(Point centre, Point q1, Point q2) {
    if (squaredDistance(q2, centre) < squaredDistance(q1, centre)) {
        return {q2, q1};
    }
    return {q1, q2};
}

} // namespace quelmar
