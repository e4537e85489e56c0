/*
 * Finds the box of an entity by starting from an empty Extents and widening it with the points
 * that its stored rows give. entityExtents chooses the reader by class, and arcs and texts have
 * helpers of their own. shownExtents joins these boxes over the walk that a redraw uses, so
 * cleared rows and switched-off levels do not count.
 */
#include "state/entity_extents.h"

#include "state/drawing_rows.h"
#include "state/entity_rows.h"
#include "state/stored_text.h"

#include <cmath>
#include <numbers>

namespace quelmar {

namespace {
void widen(Extents& box, Point p) {
    box.widen(p.x, p.y);
}

// Counter-clockwise from `from` to `to`, two directions of (-2 pi, 2 pi], in
// radians within (0, 2 pi].
double sweepBetween(double from, double to) {
    // Equal directions give a whole turn, not zero. From pi / 2 to 0 the difference is -pi / 2, so
    // the sweep is 3 pi / 2.
    const double sweep = to - from;
    return sweep <= 0 ? sweep + 2 * std::numbers::pi : sweep;
}

// The ends, and each quarter point that the sweep passes.
void widenByArc(Extents& box, const ArcEntity& arc) {
    const double cx = arc.centre.x, cy = arc.centre.y, r = arcRadius(arc);
    if (isFullCircle(arc)) {
        box.widen(cx - r, cy - r);
        box.widen(cx + r, cy + r);
        return;
    }
    widen(box, arc.start);
    widen(box, arc.end);
    // The directions come from the stored points; the angle word matters here only through
    // isFullCircle.
    const double start = std::atan2(arc.start.y - cy, arc.start.x - cx);
    const double sweep = sweepBetween(start, std::atan2(arc.end.y - cy, arc.end.x - cx));
    // The quarter points, right, up, left and down, as atan2 gives directions.
    struct Quarter {
        double angle, x, y;
    };
    constexpr double pi = std::numbers::pi;
    for (const Quarter q :
         {Quarter{0, 1, 0}, Quarter{pi / 2, 0, 1}, Quarter{pi, -1, 0}, Quarter{-pi / 2, 0, -1}}) {
        // For an arc from 0 to pi, up lies at pi / 2 and is taken, while down at 3 pi / 2 is not.
        // A quarter point exactly at an end fails the test, but that end has already widened the
        // box.
        if (sweepBetween(start, q.angle) < sweep) {
            box.widen(cx + r * q.x, cy + r * q.y);
        }
    }
}

void widenByText(Extents& box, const EntityTable& table, int row, const Attributes& a) {
    if (a.size < textRowsAtLeast) {
        return;
    }
    const StoredText t = readStoredText(table, row, a.byte2, a.size);
    for (const Point p : {t.start, t.end, t.topStart, t.topEnd}) {
        widen(box, p);
    }
}
} // namespace

Extents entityExtents(const EntityTable& table, int row, const Attributes& a) {
    Extents box;
    switch (a.entityClass) {
    case entityClass::line: {
        const LineEntity line = readLine(table, row);
        widen(box, line.from);
        widen(box, line.to);
        break;
    }
    case entityClass::circle:
    case entityClass::arc3:
    case entityClass::arc:
        widenByArc(box, readArc(table, row));
        break;
    case entityClass::symbolInsert: {
        const SymbolReference symbol = readSymbolReference(table, row);
        // The insertion point is added as well, so the result covers it even where the stored box
        // does not.
        widen(box, symbol.insertion);
        widen(box, symbol.boxLow);
        widen(box, symbol.boxHigh);
        break;
    }
    case entityClass::text:
        widenByText(box, table, row, a);
        break;
    case entityClass::dimensionLine: {
        const LineEntity line = readLine(table, row);
        widen(box, line.from);
        widen(box, line.to);
        // The text starts in the row after the line and is measured with its own attributes, not
        // those of the line.
        if (const auto t = dimensionTextOf(table, row, a)) {
            widenByText(box, table, row + 1, *t);
        }
        break;
    }
    default:
        break;
    }
    return box;
}

Extents shownExtents(const CommonBlock& c) {
    Extents box;
    forEachShownEntity(
        c, [&](int row, const Attributes& a) { box.widen(entityExtents(c.entities, row, a)); });
    return box;
}

} // namespace quelmar
