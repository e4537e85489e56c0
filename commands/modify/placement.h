#pragma once
// Where the modify command puts what it moves, copies, turns, mirrors or
// scales: a similarity of the sheet, and the rows of an entity placed by it.

#include "state/common_block.h"
#include "state/entity_table.h"
#include "state/point.h"

#include <optional>
#include <vector>

namespace quelmar {

// x' = xx x + xy y + dx, y' = yx x + yy y + dy. A direction a goes to
// turn + a, or to turn - a when the placement mirrors; lengths are multiplied
// by factor.
struct Similarity {
    double xx = 1, xy = 0, yx = 0, yy = 1, dx = 0, dy = 0;
    double turn = 0; // degrees
    double factor = 1;
    bool mirrored = false;
};

Similarity translation(double dx, double dy);
// Counter-clockwise about the centre.
Similarity rotation(PrecisePoint centre, double degrees, real32 piValue);
// About the line through a and b (two different points).
Similarity reflection(PrecisePoint a, PrecisePoint b, real32 piValue);
Similarity scaling(PrecisePoint base, double factor);

PrecisePoint placedPoint(const Similarity& p, PrecisePoint point);
// A direction placed, 0 up to 360 degrees.
double placedDirection(const Similarity& p, double degrees);

// Why an entity cannot be placed.
enum class PlaceRefusal { none, beyondEngineRange, textTooLong };

struct PlacedRows {
    std::vector<EntityRow> rows; // as many as the entity has
    PlaceRefusal refusal = PlaceRefusal::none;
};

// The rows of the entity at `row` placed, as its class means them: the points
// of lines, arcs, circles and dimension lines; an arc's angles (a mirrored arc
// runs from its old end's image to its old start's, still counter-clockwise);
// a text's base and top lines with its height and width (mirrored, its base
// line read left to right or upwards from that end, its slant kept, the
// characters never mirrored); a symbol reference's point, angle, scales and
// box. A scaled dimension's text is measured again as the length of its
// scaled line, formatted as the dimension command formats it, in the rows it
// has (more characters than they hold refuses it). A point or size beyond the
// engine range refuses the entity.
PlacedRows placedRows(const CommonBlock& c, int row, const Similarity& p);

} // namespace quelmar
