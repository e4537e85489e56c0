/*
 * Moves, turns and scales an entity's points in place in the table. placementOf gathers the values
 * for TransformPoint, mappedPointRows tells how many leading rows hold points, and mapEntityRows
 * rewrites those rows and then sets right the direction of mirrored arcs.
 */
#include "frame/map_entity_rows.h"

#include "geometry/plane_geometry.h"
#include "library/library.h"

#include <algorithm>
#include <utility>

namespace quelmar {

Placement placementOf(Point from, Point to, real32 degrees, real32 xScale, real32 yScale,
                      real32 piValue) {
    // TransformPoint takes its angle as a real32, as the library's operations do.
    return {.from = from,
            .to = to,
            .angle = static_cast<real32>(toRadians(degrees, piValue)),
            .xScale = xScale,
            .yScale = yScale,
            .mode = degrees == 0 && xScale == 1 && yScale == 1 ? 0.0f : 1.0f};
}

int mappedPointRows(const Attributes& a) {
    switch (a.entityClass) {
    case entityClass::line:
        return 1;
    case entityClass::circle:
    case entityClass::arc3:
    case entityClass::arc:
        return 2;
    case entityClass::text:
        // The size caps the count so that no row of the next entity is touched: a text of one row
        // maps one, of five rows two.
        return std::min(a.size, 2);
    case entityClass::dimensionLine:
        return std::min(a.size, 3); // the line, and the base and top lines of its text
    default:
        return 0;
    }
}

void mapEntityRows(EntityTable& t, int row, const Attributes& a, const Placement& p) {
    for (int k = row; k < row + mappedPointRows(a); ++k) {
        // Each row holds two points, in columns 2 and 3 and columns 4 and 5.
        for (int column : {2, 4}) {
            real32 x = t.real(k, column);
            real32 y = t.real(k, column + 1);
            TransformPoint(p.from.x, p.from.y, p.to.x, p.to.y, p.angle, p.xScale, p.yScale, p.mode,
                           x, y);
            t.setReal(k, column, x);
            t.setReal(k, column + 1, y);
        }
    }
    const bool arc = a.entityClass == entityClass::arc || a.entityClass == entityClass::arc3;
    // One negative scale mirrors the arc and reverses its direction, so its ends change places;
    // scales of -1 and -1 only make a half turn and need no exchange.
    if (arc && p.mode != 0 && (p.xScale < 0) != (p.yScale < 0)) {
        Cell points[4] = {t.word(row, 2), t.word(row, 3), t.word(row, 4), t.word(row, 5)};
        t.setWord(row, 2, points[2]);
        t.setWord(row, 3, points[3]);
        t.setWord(row, 4, points[0]);
        t.setWord(row, 5, points[1]);
        Cell angles = t.word(row + 1, 1);
        std::swap(angles[0], angles[2]);
        std::swap(angles[1], angles[3]);
        t.setWord(row + 1, 1, angles);
    }
}

} // namespace quelmar
