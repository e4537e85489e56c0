/*
 * Fills and clears the working rows that hold a fillet's construction, and orders two reference
 * points by their distance from a centre. Rows are counted from scratchBase through workingRowAt.
 * Geometry is worked out in double precision and narrowed to stored reals only when it is written.
 */
#include "commands/fillet/fillet_state.h"

#include <cmath>

namespace quelmar {

namespace {
constexpr real32 wholeTurn = 360;

// Left squared, as it serves only to compare two distances and the order is the same without the
// root.
double squaredDistance(PrecisePoint a, PrecisePoint b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}
} // namespace

int workingRowAt(const Fillet& f, int offset) {
    return f.s.common.scratchBase + offset;
}

void writeWorkingLine(Fillet& f, int row, const Segment& line) {
    const CommonBlock& c = f.s.common;
    writeLine(f.s.common.entities, row,
              {{entityClass::line, c.lineLevel, c.lineType, c.penType, 0, 1},
               stored(line.start),
               stored(line.end)});
}

void writeProbeCircle(Fillet& f, int row, PrecisePoint centre, double radius) {
    CommonBlock& c = f.s.common;
    const Arc probe = probeCircle(centre, radius);
    // The westernmost point of the circle: centre (10,5) with radius 3 gives (7,5).
    const PrecisePoint west{centre.x - radius, centre.y};
    writeArc(c.entities, row,
             {{entityClass::circle, c.arcLevel, c.lineType, c.penType, 0, 2},
              stored(probe.start),
              stored(probe.end),
              {0, wholeTurn},
              stored(centre),
              stored(west)});
}

// The last offset is included; one below firstRecord clears nothing.
void clearRecords(Fillet& f, int lastOffset) {
    for (int offset = workingRow::firstRecord; offset <= lastOffset; ++offset) {
        f.s.common.entities.clearRow(workingRowAt(f, offset));
    }
}

void storeTouch(Fillet& f, int record, int column, PrecisePoint touch) {
    EntityTable& table = f.s.common.entities;
    const int row = workingRowAt(f, workingRow::firstRecord + record);
    table.setReal(row, column, storedReal(touch.x));
    table.setReal(row, column + 1, storedReal(touch.y));
}

std::pair<PrecisePoint, PrecisePoint> referencesFor(PrecisePoint centre, PrecisePoint q1,
                                                    PrecisePoint q2) {
    // The nearer point comes first. The test is strict, so at equal distances q1 and q2 keep the
    // order they were given in.
    if (squaredDistance(q2, centre) < squaredDistance(q1, centre)) {
        return {q2, q1};
    }
    return {q1, q2};
}

} // namespace quelmar
