#include "commands/outline/outline_build.h"

#include "geometry/joint_geometry.h"
#include "state/attribute_word.h"

#include <cmath>

namespace quelmar {

namespace {
enum class End { contourStart, contourEnd };

Point pointAt(const EntityTable& table, int row, int column) {
    return {table.real(row, column), table.real(row, column + 1)};
}

bool isArc(const EntityTable& table, int16 row) {
    return decodeAttributes(table.word(row, 1)).entityClass != entityClass::line;
}

// Which stored end of an element is its contour-start or contour-end: a line is
// stored in contour direction, an arc counter-clockwise with byte 2 set when the
// contour passes it backwards.
bool storedStart(const EntityTable& table, int16 row, End end) {
    const bool forward = !isArc(table, row) || table.word(row, 1)[2] == 0;
    return (end == End::contourStart) == forward;
}

JointElement jointElement(const EntityTable& table, int16 row, End end) {
    JointElement e;
    e.isArc = isArc(table, row);
    e.start = pointAt(table, row, 2);
    e.end = pointAt(table, row, 4);
    if (e.isArc) {
        e.centre = pointAt(table, row + 1, 2);
        const real32 dx = e.start.x - e.centre.x, dy = e.start.y - e.centre.y;
        e.radius = std::sqrt(dx * dx + dy * dy);
        const AngleWord angles = decodeAngleWord(table.word(row + 1, 1));
        e.movingDegrees = storedStart(table, row, end) ? angles.startDegrees : angles.endDegrees;
    }
    return e;
}

// The end goes to the point; an arc's angle there is taken about its own centre.
void moveEnd(CommonBlock& c, int16 row, End end, Point to) {
    EntityTable& t = c.entities;
    const bool start = storedStart(t, row, end);
    t.setReal(row, start ? 2 : 4, to.x);
    t.setReal(row, start ? 3 : 5, to.y);
    if (!isArc(t, row)) {
        return;
    }
    const Point centre = pointAt(t, row + 1, 2);
    const real32 angle = vectorAngle(to.x - centre.x, to.y - centre.y, c.piValue);
    AngleWord angles = decodeAngleWord(t.word(row + 1, 1));
    (start ? angles.startDegrees : angles.endDegrees) = angle;
    t.setWord(row + 1, 1, packAngleWord(angles.startDegrees, angles.endDegrees));
}

void joint(CommonBlock& c, int16 first, int16 second) {
    const Crossing q = jointPoint(jointElement(c.entities, first, End::contourEnd),
                                  jointElement(c.entities, second, End::contourStart),
                                  c.cursorLimitX, c.cursorLimitY, c.piValue);
    if (!q.found) {
        return; // the elements keep their offset positions
    }
    moveEnd(c, first, End::contourEnd, q.point);
    moveEnd(c, second, End::contourStart, q.point);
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
