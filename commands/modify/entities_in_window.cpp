/*
 * Entities are selected by a window between two corners, and the direction in which it was drawn
 * chooses the rule. Drawn to the right it takes what lies wholly inside; drawn to the left it also
 * takes what it merely touches. For touching, the extents serve as a quick first test, after which
 * lines and arcs are tested on their real shape. The result holds row numbers in the order in
 * which the entities are visited.
 */
#include "commands/modify/modify_state.h"

#include "geometry/offset_geometry.h"
#include "state/drawing_rows.h"
#include "state/entity_extents.h"
#include "state/entity_rows.h"

#include <array>

namespace quelmar {

namespace {
// The tests rely on each minimum being no greater than its maximum, which entitiesInWindow ensures
// by sorting the corners. A point on the border counts as inside.
struct Window {
    double minX, minY, maxX, maxY;

    bool holds(PrecisePoint p) const {
        return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY;
    }
    bool holds(const Extents& e) const {
        return !e.empty && e.minX >= minX && e.maxX <= maxX && e.minY >= minY && e.maxY <= maxY;
    }
    // Overlapping extents do not prove contact: a line from (0,0) to (10,10) overlaps a window
    // from (7,1) to (9,3) but passes above it.
    bool overlaps(const Extents& e) const {
        return !e.empty && e.minX <= maxX && e.maxX >= minX && e.minY <= maxY && e.maxY >= minY;
    }
    std::array<std::array<PrecisePoint, 2>, 4> edges() const {
        const PrecisePoint a{minX, minY}, b{maxX, minY}, c{maxX, maxY}, d{minX, maxY};
        return {{{a, b}, {b, c}, {c, d}, {d, a}}};
    }
};

// The segment clipped to the window (Liang and Barsky): some part is left.
bool segmentTouches(const Window& w, PrecisePoint p, PrecisePoint q) {
    // low and high bound the part of the segment still inside, as fractions from p to q. For a
    // segment from (0,5) to (20,5) and a window from (5,0) to (10,10), x leaves 0.25 to 0.5 and y
    // takes nothing away.
    double low = 0, high = 1;
    const double d[2] = {q.x - p.x, q.y - p.y};
    const double from[2] = {p.x, p.y};
    const double mins[2] = {w.minX, w.minY}, maxs[2] = {w.maxX, w.maxY};
    for (int k = 0; k < 2; ++k) {
        // A segment parallel to this axis cannot be divided by its zero step: it is either outside
        // for good or not limited by this axis.
        if (d[k] == 0) {
            if (from[k] < mins[k] || from[k] > maxs[k]) {
                return false;
            }
            continue;
        }
        double t1 = (mins[k] - from[k]) / d[k], t2 = (maxs[k] - from[k]) / d[k];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        low = std::max(low, t1);
        high = std::min(high, t2);
        // Equal bounds still count, so a segment that only touches a corner is taken.
        if (low > high) {
            return false;
        }
    }
    return true;
}

// An arc touches the window when one of its ends lies inside or it crosses an edge.
bool arcTouches(const Window& w, const ArcEntity& arc, real32 piValue) {
    const PrecisePoint centre = precise(arc.centre);
    const double radius = arcRadius(arc);
    // The ends are tested first because an arc wholly inside the window crosses none of its edges.
    if (w.holds(precise(arc.start)) || w.holds(precise(arc.end))) {
        return true;
    }
    const bool full = isFullCircle(arc);
    for (const auto& [a, b] : w.edges()) {
        const CandidatePair meet = lineArcIntersection(a, b, centre, radius);
        if (!meet.found) {
            continue;
        }
        for (const PrecisePoint p : {meet.first, meet.second}) {
            const double theta = directionFrom(centre, p, piValue);
            // A meeting point counts only when it lies on the edge between its corners and, unless
            // the circle is full, within the arc's sweep. A window wholly within a circle
            // therefore does not take it.
            if (withinSegment(p, a, b) &&
                (full || withinSweep(theta, arc.angles.startDegrees, arc.angles.endDegrees))) {
                return true;
            }
        }
    }
    return false;
}
} // namespace

std::vector<int> entitiesInWindow(const CommonBlock& c, Point from, Point to) {
    const Window w{std::min<double>(from.x, to.x), std::min<double>(from.y, to.y),
                   std::max<double>(from.x, to.x), std::max<double>(from.y, to.y)};
    // Only x decides, and corners with equal x count as drawn to the right.
    const bool inside = to.x >= from.x;
    std::vector<int> rows;
    forEachShownEntity(c, [&](int row, const Attributes& a) {
        const Extents box = entityExtents(c.entities, row, a);
        bool taken = false;
        if (inside) {
            taken = w.holds(box);
        } else if (w.overlaps(box)) {
            switch (a.entityClass) {
            case entityClass::line: {
                const LineEntity line = readLine(c.entities, row);
                taken = segmentTouches(w, precise(line.from), precise(line.to));
                break;
            }
            case entityClass::circle:
            case entityClass::arc3:
            case entityClass::arc:
                taken = arcTouches(w, readArc(c.entities, row), c.piValue);
                break;
            default:
                // Other classes have no finer test here, so overlapping extents are enough.
                taken = true;
                break;
            }
        }
        if (taken) {
            rows.push_back(row);
        }
    });
    return rows;
}

} // namespace quelmar
