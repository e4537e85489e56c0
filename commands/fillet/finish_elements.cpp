/*
 * Cuts a picked line or arc at the point where the fillet touches it. A line keeps its row for one
 * piece and gets one new row for the other, while an arc gives way to two new arcs of two rows
 * each and has its own rows cleared. New pieces are appended at entityCount, so the caller makes
 * the room beforehand and uses splitsArc to learn whether an arc will need it.
 */
#include "commands/fillet/fillet_state.h"

#include "frame/draw_entity.h"
#include "state/drawing_rows.h"

#include <cmath>

namespace quelmar {

namespace {
// A touch point this close to an end of the arc, in degrees about its
// centre, leaves the arc whole.
constexpr double endAngleTolerance = 0.01;

// Only the four coordinate cells change; the attributes in word 1 stay as they are.
void setLinePoints(EntityTable& table, int row, Point from, Point to) {
    table.setReal(row, 2, from.x);
    table.setReal(row, 3, from.y);
    table.setReal(row, 4, to.x);
    table.setReal(row, 5, to.y);
}

// One of the two arcs of a split, drawn and its ends crossed.
void addPart(Fillet& f, Point start, Point end, real32 startDegrees, real32 endDegrees,
             Point centre) {
    CommonBlock& c = f.s.common;
    const int16 row = c.entityCount;
    writeArc(c.entities, row,
             {{entityClass::arc, c.arcLevel, c.lineType, c.penType, 0, 2},
              start,
              end,
              {startDegrees, endDegrees},
              centre,
              start});
    c.entityCount = static_cast<int16>(row + 2);
    drawEntity(f.s, row);
    crossMark(f.s, start, c.lineType, c.penType);
    crossMark(f.s, end, c.lineType, c.penType);
}
} // namespace

void breakLine(Fillet& f, int16 row, Point touch) {
    CommonBlock& c = f.s.common;
    EntityTable& table = c.entities;
    const LineEntity line = readLine(table, row);
    const int16 newRow = c.entityCount;
    // The whole row is copied first so that the new piece takes over the level, line type and pen
    // of the old one.
    table.setRowBytes(newRow, table.rowBytes(row));
    // Both pieces end at the touch point: a line from (0,0) to (10,0) touched at (4,0) gives
    // (10,0)-(4,0) in the new row and (0,0)-(4,0) in the old.
    setLinePoints(table, newRow, line.to, touch);
    setLinePoints(table, row, line.from, touch);
    drawEntity(f.s, newRow);
    c.entityCount = static_cast<int16>(newRow + 1);
    refreshFreeEntities(c);
    drawEntity(f.s, row);
}

bool splitsArc(const Fillet& f, const PickedArc& arc, Point touch) {
    const double theta = directionFrom(arc.circle.centre, precise(touch), f.s.common.piValue);
    return std::fabs(theta - arc.entity.angles.startDegrees) > endAngleTolerance &&
           std::fabs(theta - arc.entity.angles.endDegrees) > endAngleTolerance;
}

void splitArc(Fillet& f, const PickedArc& arc, Point touch) {
    if (!splitsArc(f, arc, touch)) {
        return;
    }
    CommonBlock& c = f.s.common;
    const real32 theta = storedReal(directionFrom(arc.circle.centre, precise(touch), c.piValue));
    // The arc is erased while its rows still describe it; the parts are then drawn permanently.
    c.drawMode = drawMode::erase;
    drawEntity(f.s, arc.row);
    c.drawMode = drawMode::permanent;
    const ArcEntity again = readArc(c.entities, arc.row);
    const real32 a1 = again.angles.startDegrees;
    real32 a2 = again.angles.endDegrees;
    // Equal angles are taken as a whole turn, not an empty arc: 90 and 90 become 90 and 450, so a
    // touch at 200 gives parts 90 to 200 and 200 to 450.
    if (a1 == a2) {
        a2 += 360.0f;
    }
    addPart(f, again.start, touch, a1, theta, again.centre);
    addPart(f, touch, again.end, theta, a2, again.centre);
    c.entities.clearRow(arc.row);
    c.entities.clearRow(arc.row + 1);
    refreshFreeEntities(c);
}

} // namespace quelmar
