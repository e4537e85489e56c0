/*
 * A row is read once, in the constructor, and turned into two ends and a size; the other methods
 * convert between points and positions on that course. positionOf and positionOn go from a point
 * to a position, pointAt goes back, and lineRow and arcRows build table rows from two positions.
 * The entity is copied, so later changes to its row are not seen, but the common block is held by
 * reference and must outlive the course.
 */
#include "commands/modify/element_course.h"

#include "geometry/offset_geometry.h"
#include "geometry/plane_geometry.h"

#include <cmath>
#include <numbers>

namespace quelmar {

namespace {
constexpr double turn = 2 * std::numbers::pi;

double angleOf(PrecisePoint from, PrecisePoint to) {
    // atan2 gives negative angles below the centre; a full turn is added so that -90 degrees
    // becomes 270.
    const double a = std::atan2(to.y - from.y, to.x - from.x);
    return a < 0 ? a + turn : a;
}
} // namespace

ElementCourse::ElementCourse(const CommonBlock& common, int row) : c(common) {
    const Attributes a = decodeAttributes(c.entities.word(row, 1));
    line = a.entityClass == entityClass::line;
    if (line) {
        lineEntity = readLine(c.entities, row);
        first = precise(lineEntity.from);
        last = precise(lineEntity.to);
        size = distanceBetween(first, last);
        return;
    }
    arc = readArc(c.entities, row);
    first = precise(arc.start);
    last = precise(arc.end);
    centre = precise(arc.centre);
    radius = distanceBetween(first, centre);
    startAngle = angleOf(centre, first);
    circle = isFullCircle(arc);
    const double sweep = angleOf(centre, last) - startAngle;
    // An arc from 350 to 10 degrees gives -340, and the added turn makes it the true sweep of 20.
    size = circle ? turn : (sweep <= 0 ? sweep + turn : sweep);
}

double ElementCourse::positionOf(PrecisePoint p) const {
    if (line) {
        // This is the foot of the perpendicular from p, so it may fall outside the line: on a line
        // from (0,0) to (10,0) the point (13,4) has position 13. A line without length gives 0 and
        // avoids the division.
        return size == 0
                   ? 0
                   : ((p.x - first.x) * (last.x - first.x) + (p.y - first.y) * (last.y - first.y)) /
                         size;
    }
    const double a = angleOf(centre, p) - startAngle;
    return a < 0 ? a + turn : a;
}

double ElementCourse::positionOn(PrecisePoint p) const {
    if (line || circle) {
        return positionOf(p);
    }
    // Rounding can put a point at the start slightly behind it, which positionOf would report as
    // almost a full turn.
    if (distanceBetween(p, first) <= equalTolerance) {
        return 0;
    }
    if (distanceBetween(p, last) <= equalTolerance) {
        return size;
    }
    const double a = positionOf(p);
    // With a sweep of 90 degrees, a direction at 200 is 110 past the end and 160 short of the
    // start, so it goes to the end; one at 300 goes to the start.
    return a <= size ? a : (a - size < turn - a ? size : 0);
}

PrecisePoint ElementCourse::pointAt(double position) const {
    // The element's own ends are returned as stored, so an end that is not moved picks up no
    // rounding from the sine and cosine.
    if (!circle && position == 0) {
        return first;
    }
    if (!circle && position == size) {
        return last;
    }
    if (line) {
        const double t = position / size;
        return {first.x + t * (last.x - first.x), first.y + t * (last.y - first.y)};
    }
    const double a = startAngle + position;
    return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

real32 ElementCourse::degreesAt(double position, PrecisePoint p) const {
    if (!circle && position == 0) {
        return arc.angles.startDegrees;
    }
    if (!circle && position == size) {
        return arc.angles.endDegrees;
    }
    return static_cast<real32>(directionFrom(centre, p, c.piValue));
}

std::optional<EntityRow> ElementCourse::lineRow(double from, double to) const {
    const Point a = stored(pointAt(from)), b = stored(pointAt(to));
    if (hasNoLength(precise(a), precise(b))) {
        return std::nullopt;
    }
    return quelmar::lineRow({lineEntity.attributes, a, b});
}

std::optional<std::array<EntityRow, 2>> ElementCourse::arcRows(double from, double to) const {
    const PrecisePoint a = pointAt(from), b = pointAt(to);
    const real32 a1 = degreesAt(from, a), a2 = degreesAt(to, b);
    // The angles are compared after a trip through the packed word, since two that differ here may
    // become equal once stored, and the row would then no longer describe the piece.
    const AngleWord held = decodeAngleWord(packAngleWord(a1, a2));
    if (held.startDegrees == held.endDegrees ||
        std::fabs(held.endDegrees - held.startDegrees) == 360.0f) {
        return std::nullopt;
    }
    Attributes attributes = arc.attributes;
    if (circle) {
        attributes.entityClass = entityClass::arc;
    }
    const Point start = stored(a);
    return quelmar::arcRows({attributes, start, stored(b), {a1, a2}, arc.centre, start});
}

} // namespace quelmar
