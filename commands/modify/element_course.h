#pragma once
// A line, arc or circle of the drawing as trim and extend walk along it: a
// position is the distance from the line's first point (mm), or the angle
// counter-clockwise from the arc's or circle's start point (radians), and
// the rows of a piece between two positions are written as its class holds
// them.

#include "state/common_block.h"
#include "state/entity_rows.h"

#include <array>
#include <optional>

namespace quelmar {

class ElementCourse {
public:
    // The row holds a line (class 1), a circle or an arc (classes 2, 3, 4).
    ElementCourse(const CommonBlock& c, int row);

    bool isLine() const { return line; }
    bool isCircle() const { return circle; }
    // The line's length, the arc's sweep, a full turn for a circle.
    double length() const { return size; }
    double curveRadius() const { return radius; }
    PrecisePoint firstEnd() const { return first; }
    PrecisePoint lastEnd() const { return last; }
    // A point's position along the line, or its angle from the start about
    // the centre (0 up to a full turn).
    double positionOf(PrecisePoint p) const;
    // As positionOf, held to an arc: an end within rounding of a point is its
    // position, and a direction outside the sweep goes to the nearer end.
    double positionOn(PrecisePoint p) const;
    // The line from one position to another, or nothing when it has no length.
    std::optional<EntityRow> lineRow(double from, double to) const;
    // The arc counter-clockwise from one position to another (a circle's piece
    // is an arc of class 4), or nothing when its ends fall in one direction
    // as the angle word holds it. The element's own ends keep their rows' values.
    std::optional<std::array<EntityRow, 2>> arcRows(double from, double to) const;

private:
    PrecisePoint pointAt(double position) const;
    real32 degreesAt(double position, PrecisePoint p) const;

    const CommonBlock& c;
    bool line = false, circle = false;
    LineEntity lineEntity;
    ArcEntity arc;
    PrecisePoint first, last, centre;
    double radius = 0, startAngle = 0, size = 0;
};

} // namespace quelmar
