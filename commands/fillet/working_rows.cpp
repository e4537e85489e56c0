#include "commands/fillet/fillet_state.h"

#include <cmath>

namespace quelmar {

namespace {
constexpr real32 wholeTurn = 360;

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

Arc writeProbeCircle(Fillet& f, int row, PrecisePoint centre, double radius) {
    CommonBlock& c = f.s.common;
    const PrecisePoint east{centre.x + radius, centre.y};
    const PrecisePoint west{centre.x - radius, centre.y};
    writeArc(c.entities, row,
             {{entityClass::circle, c.arcLevel, c.lineType, c.penType, 0, 2},
              stored(east),
              stored(east),
              {0, wholeTurn},
              stored(centre),
              stored(west)});
    return {centre, radius, east, east};
}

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

std::optional<PrecisePoint> touchPoint(const CandidatePair& pair, PrecisePoint centre,
                                       double radius, double tolerance) {
    if (!pair.found) {
        return std::nullopt;
    }
    for (const PrecisePoint p : {pair.first, pair.second}) {
        if (std::fabs(std::sqrt(squaredDistance(p, centre)) - radius) <= tolerance) {
            return p;
        }
    }
    return std::nullopt;
}

std::pair<PrecisePoint, PrecisePoint> referencesFor(PrecisePoint centre, PrecisePoint q1,
                                                    PrecisePoint q2) {
    if (squaredDistance(q2, centre) < squaredDistance(q1, centre)) {
        return {q2, q1};
    }
    return {q1, q2};
}

} // namespace quelmar
