#include "geometry/entity_search.h"

#include "geometry/stored_band.h"
#include "state/attribute_word.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>

namespace quelmar {

namespace {
// Larger than any distance on the sheet: the best distance before any test, and
// what a rejecting test gives, which can never beat the best.
constexpr real32 farAway = 1e9f;

struct Nearest {
    EntityPick pick;
    real32 distance = farAway;

    void offer(real32 candidate, int row, int16 end = pickedEndOf::none) {
        if (candidate < distance) {
            distance = candidate;
            pick = {static_cast<int16>(row), end};
        }
    }
};

// The rows from the first searched one to the table's last, as one array: the
// search reads thousands of rows and one checked call per row would cost more
// than the tests. rowBytes checks both ends; the rows between are contiguous.
struct RowSpan {
    RowSpan(const EntityTable& table, int firstRow)
        : rows(&table.rowBytes(firstRow)), available(table.rows() - firstRow + 1) {
        assert(&table.rowBytes(table.rows()) == rows + (available - 1));
    }

    const EntityRow* rows; // rows[i] is row firstRow + i
    int available;
};

Point pointAt(const EntityRow& row, int column) {
    return {mbfToFloat(row[static_cast<std::size_t>(column - 1)]),
            mbfToFloat(row[static_cast<std::size_t>(column)])};
}

real32 squaredDistance(Point a, Point b) {
    const real32 dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Nearly every line of a drawing fails this test.
bool bothBeyond(real32 a, real32 b, real32 low, real32 high) {
    return (a > high && b > high) || (a < low && b < low);
}

bool outsideBox(Point c, real32 h, Point p1, Point p2) {
    return bothBeyond(p1.y, p2.y, c.y - h, c.y + h) || bothBeyond(p1.x, p2.x, c.x - h, c.x + h);
}

// The line test once the segment reaches into the box.
real32 segmentDistance(Point c, Point p1, Point p2) {
    const real32 dx = p2.x - p1.x, dy = p2.y - p1.y;
    const real32 lengthSquared = dx * dx + dy * dy;
    // A zero-length line has no distance (0 / 0); it is never picked.
    if (lengthSquared == 0) {
        return farAway;
    }
    // C within the segment's length of both ends keeps the foot of the
    // perpendicular on or near the segment.
    if (squaredDistance(c, p1) > lengthSquared || squaredDistance(c, p2) > lengthSquared) {
        return farAway;
    }
    return std::fabs(dy * (c.x - p1.x) - dx * (c.y - p1.y)) / std::sqrt(lengthSquared);
}

real32 lineDistance(Point c, real32 h, Point p1, Point p2) {
    return outsideBox(c, h, p1, p2) ? farAway : segmentDistance(c, p1, p2);
}

bool withinSquare(Point c, Point m, real32 reach) {
    return (c.x >= m.x - reach) & (c.x <= m.x + reach) & (c.y >= m.y - reach) &
           (c.y <= m.y + reach);
}

// The arc test once C lies within the square about the centre. The arc's angular
// range is not tested, only the side of its chord.
real32 arcDistance(Point c, Point p1, Point p2, Point m, real32 radius) {
    const bool fullCircle = p1.x == p2.x && p1.y == p2.y;
    // A counter-clockwise arc of up to 180 degrees bulges to the right of P1->P2.
    if (!fullCircle && (p2.x - p1.x) * (c.y - p1.y) - (p2.y - p1.y) * (c.x - p1.x) > 0) {
        return farAway;
    }
    // The nearest circle point lies along C - M; C at the centre is R from every one.
    return std::fabs(std::sqrt(squaredDistance(c, m)) - radius);
}

int searchedClass(int entityClass, int16 arcClassMerge) {
    const bool anyArc = entityClass >= 2 && entityClass <= 4;
    return arcClassMerge != 0 && anyArc ? 2 : entityClass;
}

// Whether an entity whose attribute byte 0 is b is tested, for every b: class and
// level come from byte 0 alone, so the rows need not be decoded one by one. A
// cleared row (byte 0 of 0, class -1) is never wanted.
using WantedBytes = std::array<bool, 256>;

WantedBytes wantedBytes(int16 pickClass, const Table<int16>& levelOn, int16 arcClassMerge) {
    WantedBytes wanted{};
    for (int b = 0; b < 256; ++b) {
        const Attributes a = decodeAttributes({static_cast<std::uint8_t>(b), 0, 0, 0});
        wanted[static_cast<std::size_t>(b)] =
            searchedClass(a.entityClass, arcClassMerge) == pickClass && levelOn(a.level) != 0;
    }
    return wanted;
}

// Calls test(i, row) for each entity of rows[0 .. count - 1], stepping by byte 3
// of the attribute word. A cleared row, and a corrupt one with 0 in byte 3, step
// by one, so that the search always advances.
template <class Test> void forEachEntity(const EntityRow* rows, int count, Test&& test) {
    for (int i = 0; i < count;) {
        const EntityRow& row = rows[i];
        test(i, row);
        i += std::max<int>(row[0][3], 1);
    }
}

struct SearchRun {
    const EntitySearch& search;
    const WantedBytes& wanted;
    RowSpan span;
    int count; // rows firstRow .. endRow - 1
    Nearest nearest;

    void offer(real32 distance, int i, int16 end = pickedEndOf::none) {
        nearest.offer(distance, search.firstRow + i, end);
    }

    // Classes 1, 5, 7, 9, 12. Most lines of a drawing lie wholly above or below the
    // box: that is tested first on the stored y coordinates of every row, and
    // combined with the class, so that the one branch goes the same way nearly
    // every time.
    void lines() {
        const Point c = search.point;
        const real32 h = search.halfBox;
        const StoredBand band(c.y - h, c.y + h);
        forEachEntity(span.rows, count, [&](int i, const EntityRow& row) {
            if (band.bothOutside(row[2], row[4]) || !wanted[row[0][0]]) {
                return;
            }
            const Point p1 = pointAt(row, 2), p2 = pointAt(row, 4);
            if (!outsideBox(c, h, p1, p2)) {
                offer(segmentDistance(c, p1, p2), i);
            }
        });
    }

    // Classes 2, 3, 4, 11, with the centre in the next row.
    void arcs() {
        const Point c = search.point;
        const real32 t = search.arcTolerance;
        const EntityRow* rows = span.rows;
        // The table's last row has no next row to hold a centre.
        const int withNext = std::min(count, span.available - 1);
        forEachEntity(rows, withNext, [&](int i, const EntityRow& row) {
            if (!wanted[row[0][0]]) {
                return;
            }
            const Point p1 = pointAt(row, 2), m = pointAt(rows[i + 1], 2);
            const real32 radius = std::sqrt(squaredDistance(p1, m));
            if (withinSquare(c, m, radius + t)) {
                offer(arcDistance(c, p1, pointAt(row, 4), m, radius), i);
            }
        });
    }

    // Class 6 by the line of its second row, class 8 from its first point to the
    // second point of its second row.
    void secondRowLines(bool fromFirstPoint) {
        const EntityRow* rows = span.rows;
        const int withNext = std::min(count, span.available - 1);
        forEachEntity(rows, withNext, [&](int i, const EntityRow& row) {
            if (wanted[row[0][0]]) {
                const Point p1 = pointAt(fromFirstPoint ? row : rows[i + 1], 2);
                const Point p2 = pointAt(rows[i + 1], 4);
                offer(lineDistance(search.point, search.halfBox, p1, p2), i);
            }
        });
    }

    // Class 10: the nearer end point, with no box.
    void endPoints() {
        const Point c = search.point;
        forEachEntity(span.rows, count, [&](int i, const EntityRow& row) {
            if (wanted[row[0][0]]) {
                offer(std::sqrt(squaredDistance(c, pointAt(row, 2))), i, pickedEndOf::firstPoint);
                offer(std::sqrt(squaredDistance(c, pointAt(row, 4))), i, pickedEndOf::secondPoint);
            }
        });
    }
};
} // namespace

namespace {
Nearest searchClass(const EntitySearch& search, const EntityTable& table,
                    const Table<int16>& levelOn, int16 arcClassMerge, int end) {
    const WantedBytes wanted = wantedBytes(search.pickClass, levelOn, arcClassMerge);
    SearchRun run{search, wanted, RowSpan(table, search.firstRow), end - search.firstRow, {}};
    // A wanted entity's class, after arcClassMerge, is pickClass: its test is that
    // of pickClass.
    switch (search.pickClass) {
    case 1:
    case 5:
    case 7:
    case 9:
    case 12:
        run.lines();
        break;
    case 2:
    case 3:
    case 4:
    case 11:
        run.arcs();
        break;
    case 6:
        run.secondRowLines(false);
        break;
    case 8:
        run.secondRowLines(true);
        break;
    case 10:
        run.endPoints();
        break;
    default:
        break; // no test for any other class
    }
    return run.nearest;
}
} // namespace

EntityPick searchEntity(const EntitySearch& search, const EntityTable& table,
                        const Table<int16>& levelOn, int16 arcClassMerge) {
    // A raised end row past the table's last row has no further rows to search.
    const int end = std::min<int>(search.endRow, table.rows() + 1);
    if (search.firstRow >= end) {
        return {};
    }
    if (search.pickClass != everyDrawnClass) {
        return searchClass(search, table, levelOn, arcClassMerge, end).pick;
    }
    Nearest best;
    for (const int drawn : {1, 2, 3, 4, 6, 8, 9}) {
        EntitySearch one = search;
        one.pickClass = static_cast<int16>(drawn);
        const Nearest found = searchClass(one, table, levelOn, 0, end);
        const bool earlierAtEqual =
            found.distance == best.distance && found.pick.pickedRow < best.pick.pickedRow;
        if (found.pick.pickedRow != 0 && (found.distance < best.distance || earlierAtEqual)) {
            best = found;
        }
    }
    return best.pick;
}

} // namespace quelmar
