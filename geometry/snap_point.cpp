#include "geometry/snap_point.h"

#include "geometry/plane_geometry.h"
#include "geometry/stored_band.h"
#include "state/drawing_rows.h"
#include "state/entity_rows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace quelmar {

namespace {
// A point this close to a line or arc lies on it: the crossing of two elements
// that meet at an end is still found after rounding.
constexpr double onTolerance = equalTolerance;

// A line (class 1) or an arc or circle (classes 2, 3, 4), as the snaps see it.
struct Element {
    bool arc = false;
    PrecisePoint p1, p2; // the line's ends, the arc's start and end points
    PrecisePoint centre;
    double radius = 0;
    double startAngle = 0, sweep = 0; // radians, counter-clockwise from the start
    bool full = false;
    double distance = 0; // of its curve from the cursor
};

enum class Kind : unsigned char { none, line, arc };

// What each attribute byte 0 stands for, so that the rows need not be decoded
// one by one: class and level come from byte 0 alone.
using KindOfByte = std::array<Kind, 256>;

KindOfByte kindsOfBytes(const CommonBlock& c) {
    KindOfByte kinds{};
    for (int b = 0; b < 256; ++b) {
        const Attributes a = decodeAttributes({static_cast<std::uint8_t>(b), 0, 0, 0});
        const bool shown = levelSwitchedOn(c, a.level);
        const bool anyArc = a.entityClass >= 2 && a.entityClass <= 4;
        kinds[static_cast<std::size_t>(b)] = !shown               ? Kind::none
                                             : a.entityClass == 1 ? Kind::line
                                             : anyArc             ? Kind::arc
                                                                  : Kind::none;
    }
    return kinds;
}

// distanceBetween without hypot's care for overflow, which sheet coordinates
// never come near: the search measures every element near the cursor.
double apart(PrecisePoint a, PrecisePoint b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

PrecisePoint cellPoint(const EntityRow& row, std::size_t column) {
    return {mbfToFloat(row[column]), mbfToFloat(row[column + 1])};
}

double angleOf(PrecisePoint from, PrecisePoint to) {
    const double a = std::atan2(to.y - from.y, to.x - from.x);
    return a < 0 ? a + 2 * std::numbers::pi : a;
}

PrecisePoint onCircle(const Element& e, double angle) {
    return {e.centre.x + e.radius * std::cos(angle), e.centre.y + e.radius * std::sin(angle)};
}

// The parameter of the foot of the perpendicular from p on the line p1 -> p2
// (0 at p1, 1 at p2); a line of no length has its foot at p1.
double footParameter(PrecisePoint p, PrecisePoint p1, PrecisePoint p2) {
    const double dx = p2.x - p1.x, dy = p2.y - p1.y;
    const double lengthSquared = dx * dx + dy * dy;
    return lengthSquared == 0 ? 0 : ((p.x - p1.x) * dx + (p.y - p1.y) * dy) / lengthSquared;
}

PrecisePoint alongLine(PrecisePoint p1, PrecisePoint p2, double t) {
    return {p1.x + t * (p2.x - p1.x), p1.y + t * (p2.y - p1.y)};
}

bool withinArcSweep(const Element& e, double angle) {
    if (e.full) {
        return true;
    }
    double from = angle - e.startAngle;
    if (from < 0) {
        from += 2 * std::numbers::pi;
    }
    return from <= e.sweep;
}

// Whether a point found on the element's line or circle lies on the element
// itself: within the segment, or within the arc's sweep or at one of its ends.
bool liesOn(const Element& e, PrecisePoint p) {
    if (!e.arc) {
        const double length = apart(e.p1, e.p2);
        const double slack = length == 0 ? 0 : onTolerance / length;
        const double t = footParameter(p, e.p1, e.p2);
        return t >= -slack && t <= 1 + slack;
    }
    return withinArcSweep(e, angleOf(e.centre, p)) || apart(p, e.p1) <= onTolerance ||
           apart(p, e.p2) <= onTolerance;
}

// The point of the element nearest to p.
PrecisePoint nearestOn(const Element& e, PrecisePoint p) {
    if (!e.arc) {
        return alongLine(e.p1, e.p2, std::clamp(footParameter(p, e.p1, e.p2), 0.0, 1.0));
    }
    // From the centre itself every point of the circle is as near: the start is taken.
    const double angle = p == e.centre ? e.startAngle : angleOf(e.centre, p);
    if (withinArcSweep(e, angle)) {
        return onCircle(e, angle);
    }
    return apart(p, e.p1) <= apart(p, e.p2) ? e.p1 : e.p2;
}

Element lineElement(const EntityRow& row) {
    Element e;
    e.p1 = cellPoint(row, 1);
    e.p2 = cellPoint(row, 3);
    return e;
}

Element arcElement(const CommonBlock& c, int row) {
    const ArcEntity a = readArc(c.entities, row);
    Element e;
    e.arc = true;
    e.p1 = precise(a.start);
    e.p2 = precise(a.end);
    e.centre = precise(a.centre);
    e.radius = apart(e.p1, e.centre);
    e.full = isFullCircle(a);
    e.startAngle = angleOf(e.centre, e.p1);
    const double sweep = angleOf(e.centre, e.p2) - e.startAngle;
    e.sweep = e.full ? 2 * std::numbers::pi : (sweep < 0 ? sweep + 2 * std::numbers::pi : sweep);
    return e;
}

// Most rows lie far from the cursor: their stored coordinates are tested
// against the square around it before anything is decoded.
struct NearSearch {
    const CommonBlock& c;
    PrecisePoint cursor;
    double radius;
    bool withCentres; // an arc whose centre lies near counts too

    bool outsideSquareX(double a, double b) const {
        return (a < cursor.x - radius && b < cursor.x - radius) ||
               (a > cursor.x + radius && b > cursor.x + radius);
    }

    void offerLine(std::vector<Element>& near, const EntityRow& row) const {
        Element e = lineElement(row);
        if (outsideSquareX(e.p1.x, e.p2.x)) {
            return;
        }
        e.distance = apart(cursor, nearestOn(e, cursor));
        if (e.distance < radius) {
            near.push_back(e);
        }
    }

    // An arc is far when its circle keeps out of the ring within the radius of
    // the cursor, tested in single precision with a little slack so that it
    // never rejects what the exact distance would take; a centre searched for
    // is near when it lies within the radius itself.
    bool arcFar(const EntityRow& row, const EntityRow& next) const {
        const float cx = mbfToFloat(next[1]), cy = mbfToFloat(next[2]);
        const float dx = cx - static_cast<float>(cursor.x);
        const float dy = cy - static_cast<float>(cursor.y);
        const float centreSquared = dx * dx + dy * dy;
        const float reach = static_cast<float>(radius) + 0.001f;
        if (withCentres && centreSquared < reach * reach) {
            return false;
        }
        const float sx = mbfToFloat(row[1]) - cx, sy = mbfToFloat(row[2]) - cy;
        const float circleRadius = std::sqrt(sx * sx + sy * sy);
        const float outer = circleRadius + reach, inner = circleRadius - reach;
        return centreSquared > outer * outer || (inner > 0 && centreSquared < inner * inner);
    }

    void offerArc(std::vector<Element>& near, int row) const {
        Element e = arcElement(c, row);
        e.distance = apart(cursor, nearestOn(e, cursor));
        const bool centreNear = withCentres && apart(cursor, e.centre) < radius;
        if (e.distance < radius || centreNear) {
            near.push_back(e);
        }
    }

    std::vector<Element> elements() const {
        std::vector<Element> near;
        const int end = std::min<int>(c.entityCount, c.entities.rows() + 1);
        if (end <= firstDrawingRow) {
            return near;
        }
        const KindOfByte kinds = kindsOfBytes(c);
        const StoredBand band(static_cast<float>(cursor.y - radius),
                              static_cast<float>(cursor.y + radius));
        // The rows lie one after the other: checked at both ends, then walked directly.
        const EntityRow* rows = &c.entities.rowBytes(firstDrawingRow);
        const int count = end - firstDrawingRow;
        static_cast<void>(c.entities.rowBytes(end - 1));
        for (int i = 0; i < count;) {
            const EntityRow& row = rows[i];
            const Kind kind = kinds[row[0][0]];
            if (kind == Kind::line) {
                if (!band.bothOutside(row[2], row[4])) {
                    offerLine(near, row);
                }
            } else if (kind == Kind::arc && i + 1 < count && !arcFar(row, rows[i + 1])) {
                offerArc(near, firstDrawingRow + i);
            }
            i += std::max<int>(row[0][3], 1);
        }
        return near;
    }
};

// The nearest offered point strictly within the radius; the first of equals.
struct Nearest {
    PrecisePoint cursor;
    double radius;
    std::optional<SnapFound> found;

    void offer(PrecisePoint p, double distance) {
        if (distance < radius && (!found || distance < found->distance)) {
            found = SnapFound{p, distance};
        }
    }
    void offer(PrecisePoint p) { offer(p, apart(cursor, p)); }
};

Arc asArc(const Element& e) {
    return {e.centre, e.radius, e.p1, e.p2};
}

CandidatePair candidatesOf(const CommonBlock& c, const Element& a, const Element& b) {
    if (!a.arc && !b.arc) {
        const Crossing x =
            lineLineIntersection(a.p1, a.p2, b.p1, b.p2, c.cursorLimitX, c.cursorLimitY);
        return {x.found, x.point, x.point};
    }
    if (!a.arc || !b.arc) {
        const Element& line = a.arc ? b : a;
        const Element& arc = a.arc ? a : b;
        if (line.p1 == line.p2) {
            return {};
        }
        return lineArcIntersection(line.p1, line.p2, arc.centre, arc.radius);
    }
    return arcArcIntersection(asArc(a), asArc(b), c.piValue);
}

// A touching point comes from the intersections twice: it is given once.
std::vector<ElementCrossing> crossingsOf(const CommonBlock& c, const Element& a, const Element& b) {
    std::vector<ElementCrossing> crossings;
    const CandidatePair pair = candidatesOf(c, a, b);
    if (!pair.found) {
        return crossings;
    }
    for (const PrecisePoint p : {pair.first, pair.second}) {
        if (crossings.empty() || crossings.front().point != p) {
            crossings.push_back({p, liesOn(a, p), liesOn(b, p)});
        }
    }
    return crossings;
}

void offerCrossings(const CommonBlock& c, const std::vector<Element>& near, Nearest& nearest) {
    for (std::size_t i = 0; i < near.size(); ++i) {
        for (std::size_t j = i + 1; j < near.size(); ++j) {
            for (const ElementCrossing& x : crossingsOf(c, near[i], near[j])) {
                if (x.onFirst && x.onSecond) {
                    nearest.offer(x.point);
                }
            }
        }
    }
}

std::optional<Element> elementAt(const CommonBlock& c, int row) {
    const Attributes a = decodeAttributes(c.entities.word(row, 1));
    if (a.entityClass == entityClass::line) {
        return lineElement(c.entities.rowBytes(row));
    }
    if (a.entityClass >= entityClass::circle && a.entityClass <= entityClass::arc &&
        row < c.entities.rows()) {
        return arcElement(c, row);
    }
    return std::nullopt;
}

// The feet of the perpendiculars from the last point: on a line's own line, on
// a circle the nearer and the farther point along the centre's direction.
void offerPerpendiculars(const Element& e, PrecisePoint last, Nearest& nearest) {
    if (!e.arc) {
        if (e.p1 != e.p2) {
            nearest.offer(alongLine(e.p1, e.p2, footParameter(last, e.p1, e.p2)));
        }
        return;
    }
    if (last == e.centre) {
        return; // every radius is perpendicular: no one point
    }
    const double angle = angleOf(e.centre, last);
    for (const double a : {angle, angle + std::numbers::pi}) {
        const PrecisePoint p = onCircle(e, a);
        if (liesOn(e, p)) {
            nearest.offer(p);
        }
    }
}

// The two points where lines from the last point touch the circle; none from
// a last point on or inside it.
void offerTangents(const Element& e, PrecisePoint last, Nearest& nearest) {
    const double d = apart(last, e.centre);
    if (!e.arc || d <= e.radius + onTolerance) {
        return;
    }
    const double towards = angleOf(e.centre, last);
    const double spread = std::acos(e.radius / d);
    for (const double a : {towards + spread, towards - spread}) {
        const PrecisePoint p = onCircle(e, a);
        if (liesOn(e, p)) {
            nearest.offer(p);
        }
    }
}

void offerOf(const Element& e, const SnapQuery& q, Nearest& nearest) {
    switch (q.kind) {
    case SnapKind::end:
        if (!e.full) {
            nearest.offer(e.p1);
            nearest.offer(e.p2);
        }
        break;
    case SnapKind::middle:
        if (!e.arc) {
            nearest.offer(alongLine(e.p1, e.p2, 0.5));
        } else if (!e.full) {
            nearest.offer(onCircle(e, e.startAngle + e.sweep / 2));
        }
        break;
    case SnapKind::centre:
        if (e.arc) {
            nearest.offer(e.centre, std::min(e.distance, apart(q.cursor, e.centre)));
        }
        break;
    case SnapKind::perpendicular:
        offerPerpendiculars(e, q.last, nearest);
        break;
    case SnapKind::tangent:
        offerTangents(e, q.last, nearest);
        break;
    case SnapKind::nearest:
        nearest.offer(nearestOn(e, q.cursor), e.distance);
        break;
    case SnapKind::crossing:
        break; // from pairs of elements
    }
}
} // namespace

std::optional<SnapFound> findSnap(const CommonBlock& c, const SnapQuery& query) {
    const NearSearch search{c, query.cursor, query.radius, query.kind == SnapKind::centre};
    const std::vector<Element> near = search.elements();
    Nearest nearest{query.cursor, query.radius, {}};
    if (query.kind == SnapKind::crossing) {
        offerCrossings(c, near, nearest);
    } else {
        for (const Element& e : near) {
            offerOf(e, query, nearest);
        }
    }
    return nearest.found;
}

std::vector<ElementCrossing> crossingsOfRows(const CommonBlock& c, int first, int second) {
    const std::optional<Element> a = elementAt(c, first), b = elementAt(c, second);
    if (!a || !b) {
        return {};
    }
    return crossingsOf(c, *a, *b);
}

} // namespace quelmar
