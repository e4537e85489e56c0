#include "commands/outline/outline_build.h"

#include "geometry/joint_geometry.h"
#include "runtime/number_forms.h"
#include "state/entity_rows.h"

#include <algorithm>
#include <cstddef>

namespace quelmar {

namespace {
enum class End { contourStart, contourEnd };

// An outline holds lines and arcs; both keep their two points in their first
// row, and an arc's second row holds its angles and centre.
struct Element {
    bool isArc = false;
    LineEntity line;
    ArcEntity arc;
};

Element elementAt(const EntityTable& table, int16 row) {
    Element e;
    e.isArc = decodeAttributes(table.word(row, 1)).entityClass != entityClass::line;
    if (e.isArc) {
        e.arc = readArc(table, row);
    } else {
        e.line = readLine(table, row);
    }
    return e;
}

// Whether an end in the contour's direction is the stored start point: a line is
// stored in contour direction, an arc counter-clockwise with byte 2 set when the
// contour passes it backwards.
bool storedStart(const Element& e, End end) {
    const bool forward = !e.isArc || e.arc.attributes.byte2 == 0;
    return (end == End::contourStart) == forward;
}

JointElement jointElement(const Element& e, End end) {
    JointElement j;
    j.isArc = e.isArc;
    if (!e.isArc) {
        j.start = precise(e.line.from);
        j.end = precise(e.line.to);
        return j;
    }
    j.start = precise(e.arc.start);
    j.end = precise(e.arc.end);
    j.centre = precise(e.arc.centre);
    j.radius = distanceBetween(j.start, j.centre);
    j.startDegrees = e.arc.angles.startDegrees;
    j.endDegrees = e.arc.angles.endDegrees;
    j.movingDegrees = storedStart(e, end) ? e.arc.angles.startDegrees : e.arc.angles.endDegrees;
    return j;
}

// The end goes to the point; an arc's angle there is taken about its own centre.
void moveEnd(CommonBlock& c, int16 row, Element e, End end, PrecisePoint to) {
    const bool start = storedStart(e, end);
    if (!e.isArc) {
        (start ? e.line.from : e.line.to) = stored(to);
        writeLine(c.entities, row, e.line);
        return;
    }
    (start ? e.arc.start : e.arc.end) = stored(to);
    (start ? e.arc.angles.startDegrees : e.arc.angles.endDegrees) =
        storedReal(directionFrom(precise(e.arc.centre), to, c.piValue));
    writeArc(c.entities, row, e.arc);
}

void joint(CommonBlock& c, int16 firstRow, int16 secondRow) {
    const Element first = elementAt(c.entities, firstRow);
    const Element second = elementAt(c.entities, secondRow);
    const Crossing q =
        jointPoint(jointElement(first, End::contourEnd), jointElement(second, End::contourStart),
                   c.cursorLimitX, c.cursorLimitY, c.piValue);
    if (!q.found) {
        return; // the elements keep their offset positions
    }
    moveEnd(c, firstRow, first, End::contourEnd, q.point);
    moveEnd(c, secondRow, second, End::contourStart, q.point);
}

// Whether the arc's ends meet so that it would be drawn as a whole circle: the
// same point, or the same angle in the stored tenths of a degree (360 is 0).
bool hasNoSweep(const ArcEntity& arc) {
    constexpr int tenthsInTurn = 3600;
    const int start = nearestInt16(10.0 * arc.angles.startDegrees) % tenthsInTurn;
    const int end = nearestInt16(10.0 * arc.angles.endDegrees) % tenthsInTurn;
    return isFullCircle(arc) || start == end;
}

bool isArcOfNoSweep(const EntityTable& table, int16 row) {
    const Element e = elementAt(table, row);
    return e.isArc && hasNoSweep(e.arc);
}

// Takes the element at `row` out of the outline: the elements after it move up
// so that the outline stays contiguous, and the rows left at its end are cleared.
void removeElement(EntityTable& table, OutlineSide& side, int16 row) {
    const std::vector<int16> rows = outlineRows(table, side);
    const int16 end =
        static_cast<int16>(rows.back() + std::max<int>(table.word(rows.back(), 1)[3], 1));
    const int16 removed = static_cast<int16>(std::max<int>(table.word(row, 1)[3], 1));
    for (int16 r = row; r + removed < end; ++r) {
        table.setRowBytes(r, table.rowBytes(r + removed));
    }
    for (int16 r = static_cast<int16>(end - removed); r < end; ++r) {
        table.clearRow(r);
    }
    side.count = static_cast<int16>(side.count - 1);
}
} // namespace

void joinOutline(CommonBlock& c, OutlineSide& side, bool closed) {
    std::vector<int16> rows = outlineRows(c.entities, side);
    if (rows.size() < 2) {
        return;
    }
    // Only a joint can leave an arc without sweep; a full circle stays one.
    std::vector<bool> hadSweep;
    for (const int16 row : rows) {
        hadSweep.push_back(!isArcOfNoSweep(c.entities, row));
    }
    if (closed) {
        joint(c, rows.back(), rows.front());
    }
    for (std::size_t k = 0; k + 1 < rows.size(); ++k) {
        joint(c, rows[k], rows[k + 1]);
    }
    // An arc whose ends the joints brought together vanishes, as an arc does
    // whose radius the gap takes away: its neighbours are joined directly.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (!hadSweep[k] || !isArcOfNoSweep(c.entities, rows[k])) {
            continue;
        }
        removeElement(c.entities, side, rows[k]);
        hadSweep.erase(hadSweep.begin() + static_cast<std::ptrdiff_t>(k));
        rows = outlineRows(c.entities, side);
        const std::size_t n = rows.size();
        if (n >= 2 && (closed || (k > 0 && k < n))) {
            joint(c, rows[(k + n - 1) % n], rows[k % n]);
        }
        k = static_cast<std::size_t>(-1); // the joint may have taken another arc's sweep
    }
}

} // namespace quelmar
