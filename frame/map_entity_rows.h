#pragma once
// An entity's points carried from a symbol's frame to where the symbol is
// drawn: what the symbols of the symbol table (class 7) and the symbol
// references of the drawing (class 6) both do with each entity they hold.

#include "state/attribute_word.h"
#include "state/entity_table.h"
#include "state/point.h"

namespace quelmar {

// TransformPoint's arguments: the symbol's base point `from` goes to `to`,
// turned by `angle` radians and scaled by xScale, yScale; mode 0 is a shift.
struct Placement {
    Point from, to;
    real32 angle = 0;
    real32 xScale = 1, yScale = 1;
    real32 mode = 0;
};

// A placement by degrees: mode 0 when the angle is 0 and both scales are 1,
// as nothing but a shift then, else 1.
Placement placementOf(Point from, Point to, real32 degrees, real32 xScale, real32 yScale,
                      real32 piValue);

// The rows of an entity whose columns 2 to 5 hold two points each: a line's
// row, an arc's two, a text's base and top lines, a dimension line's line and
// its text's two lines; 0 for an entity with nothing to carry.
int mappedPointRows(const Attributes& a);

// Maps the points of the entity at `row` of `t` through TransformPoint. A
// placement that mirrors (the scales of opposite signs) would turn an arc
// clockwise, so its start and end change places, angles and points.
void mapEntityRows(EntityTable& t, int row, const Attributes& a, const Placement& p);

} // namespace quelmar
