#include "commands/outline/outline_build.h"

#include "geometry/joint_geometry.h"
#include "state/entity_rows.h"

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
} // namespace

void joinOutline(CommonBlock& c, const OutlineSide& side, bool closed) {
    const std::vector<int16> rows = outlineRows(c.entities, side);
    if (rows.size() < 2) {
        return;
    }
    if (closed) {
        joint(c, rows.back(), rows.front());
    }
    for (std::size_t k = 0; k + 1 < rows.size(); ++k) {
        joint(c, rows[k], rows[k + 1]);
    }
}

} // namespace quelmar
