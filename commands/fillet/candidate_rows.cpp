/*
 * Puts candidate arcs into the entity table and takes them out again, keeping screen, records and
 * entityCount in step. A candidate takes two rows, and its record holds the arc's row in column 1
 * and the touch points in columns 2 to 5. addCandidates sets lastArcRow, which keepChosen needs to
 * find the arcs to drop; keepChosen leaves one arc, removeCandidates none. Where rows run out, the
 * program is left through leaveTableFull.
 */
#include "commands/fillet/fillet_state.h"

#include "frame/draw_entity.h"
#include "state/drawing_rows.h"

#include <cmath>
#include <utility>

namespace quelmar {

namespace {
// An older arc whose centre lies this close to a candidate's shares its circle.
constexpr real32 sameCentreTolerance = 0.001f;

int recordRow(const Fillet& f, int record) {
    return workingRowAt(f, workingRow::firstRecord + record);
}

// The row number is kept as a real; 0 means the record has no arc to remove.
int16 arcRowOfRecord(const Fillet& f, int record) {
    return static_cast<int16>(f.s.common.entities.real(recordRow(f, record), 1));
}

void clearArcRows(Fillet& f, int row) {
    f.s.common.entities.clearRow(row);
    f.s.common.entities.clearRow(row + 1);
}

// Erased from the screen, unless an older arc of the same circle would lose
// its pixels with it, and taken out of the table.
void dropCandidate(Fillet& f, int16 row) {
    f.s.common.drawMode = drawMode::erase;
    // Has to be tested before the rows are cleared, because the centre is read from the arc's
    // second row.
    if (!sameCentreExists(f, row)) {
        drawEntity(f.s, row);
    }
    clearArcRows(f, row);
}

// Whether `rows` new rows from entityCount stay below entityCapacity and
// scratchBase.
bool roomFor(const Fillet& f, int rows) {
    const CommonBlock& c = f.s.common;
    const int end = c.entityCount + rows; // the row after the last new one
    // With entityCount 100 and 8 new rows the end is 108 and the last row used 107, so limits of
    // exactly 108 still fit.
    return end <= c.entityCapacity && end <= c.scratchBase;
}
} // namespace

void addCandidates(Fillet& f, const std::vector<Candidate>& candidates) {
    CommonBlock& c = f.s.common;
    // Room for all arcs, two rows each, is tested before the first is written, so a full table
    // does not leave some of them drawn.
    if (!roomFor(f, 2 * static_cast<int>(candidates.size()))) {
        leaveTableFull(f.s);
    }
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Candidate& candidate = candidates[i];
        const FilletArc& arc = candidate.arc;
        const int16 row = c.entityCount;
        // The whole tenths go back to degrees here, 905 becoming 90.5.
        writeArc(c.entities, row,
                 {{entityClass::arc, c.arcLevel, c.lineType, c.penType, 0, 2},
                  stored(arc.start),
                  stored(arc.end),
                  {arc.startTenths / 10.0f, arc.endTenths / 10.0f},
                  stored(arc.centre),
                  stored(arc.start)});
        c.entityCount = static_cast<int16>(row + 2);
        c.drawMode = drawMode::permanent;
        drawEntity(f.s, row);
        const int record = static_cast<int>(i);
        // This row number is how recordOf later gets from a picked arc to its touch points.
        c.entities.setReal(recordRow(f, record), 1, row);
        storeTouch(f, record, 2, candidate.touchFirst);
        storeTouch(f, record, 4, candidate.touchSecond);
        f.lastArcRow = row;
    }
}

// Swaps the chosen arc into the first candidate's rows, then drops the others. With first 50,
// chosen 54 and last 56, rows 54 and 55 change places with 50 and 51, the arcs at 52, 54 and 56
// are dropped, and entityCount becomes 52. The records are not rewritten, so their row numbers no
// longer match the table afterwards.
void keepChosen(Fillet& f, int16 chosenRow) {
    CommonBlock& c = f.s.common;
    EntityTable& table = c.entities;
    const int16 first = f.firstNewRow;
    // Erasing, whether or not another candidate is left to erase.
    c.drawMode = drawMode::erase;
    if (chosenRow != first) {
        for (int k = 0; k < 2; ++k) {
            const EntityRow chosen = table.rowBytes(chosenRow + k);
            table.setRowBytes(chosenRow + k, table.rowBytes(first + k));
            table.setRowBytes(first + k, chosen);
        }
    }
    for (int row = first + 2; row <= f.lastArcRow; row += 2) {
        dropCandidate(f, static_cast<int16>(row));
    }
    c.entityCount = static_cast<int16>(first + 2);
    refreshFreeEntities(c);
}

// Leaves entityCount alone; the caller sets it back. Each record's row is zeroed, so a second call
// finds nothing to drop.
void removeCandidates(Fillet& f) {
    for (int record = 0; record < f.recordCount; ++record) {
        const int16 row = arcRowOfRecord(f, record);
        if (row == 0) {
            continue;
        }
        dropCandidate(f, row);
        f.s.common.entities.setReal(recordRow(f, record), 1, 0);
    }
}

bool sameCentreExists(const Fillet& f, int16 row) {
    const EntityTable& table = f.s.common.entities;
    const Point centre{table.real(row + 1, 2), table.real(row + 1, 3)};
    // Stops below firstNewRow, so candidates are compared with older arcs and not with one
    // another.
    for (int k = firstDrawingRow; k < f.firstNewRow; ++k) {
        if (decodeAttributes(table.word(k, 1)).entityClass != entityClass::arc) {
            continue;
        }
        if (std::fabs(table.real(k + 1, 2) - centre.x) <= sameCentreTolerance &&
            std::fabs(table.real(k + 1, 3) - centre.y) <= sameCentreTolerance) {
            return true;
        }
    }
    return false;
}

void makeRoomForWorkingRows(Fillet& f) {
    const CommonBlock& c = f.s.common;
    // Equal values pass: the first working row may be the first row after the drawing.
    if (c.scratchBase < c.entityCount) {
        leaveTableFull(f.s);
    }
}

void makeRoomToFinish(Fillet& f, int rows) {
    if (roomFor(f, rows)) {
        return;
    }
    CommonBlock& c = f.s.common;
    // The arc is erased from the screen while its rows still describe it, and the count is set
    // back before the program leaves.
    c.drawMode = drawMode::erase;
    drawEntity(f.s, f.firstNewRow);
    clearArcRows(f, f.firstNewRow);
    c.entityCount = f.firstNewRow;
    refreshFreeEntities(c);
    leaveTableFull(f.s);
}

} // namespace quelmar
