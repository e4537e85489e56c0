#include "commands/dxf/import_convert.h"

#include "commands/dxf/group_reader.h"
#include "commands/dxf/import_parts.h"
#include "commands/dxf/import_rows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <utility>

namespace quelmar {

namespace {
constexpr double degree = std::numbers::pi / 180;

// The hatch's groups after its style, in the file's order: the boundary
// paths and the pattern are read from them by their counts.
class HatchGroups {
public:
    std::vector<std::pair<int, double>> groups;
    std::size_t at = 0;

    bool has(int code) const { return at < groups.size() && groups[at].first == code; }
    // The value of the next group when it has `code`, else `otherwise`.
    double take(int code, double otherwise = 0) {
        return has(code) ? groups[at++].second : otherwise;
    }
    // The count of the next group when it has `code`, at most what is left.
    std::size_t count(int code) {
        const double n = take(code);
        return n > 0 ? std::min(static_cast<std::size_t>(n), groups.size() - at) : 0;
    }
    // Passes over groups to the next one of `code` and takes its value.
    bool seek(int code, double& value) {
        while (at < groups.size() && groups[at].first != code) {
            ++at;
        }
        if (at == groups.size()) {
            return false;
        }
        value = groups[at++].second;
        return true;
    }
    PrecisePoint point(int xCode) {
        const double x = take(xCode);
        return {x, take(xCode + 10)};
    }
};

struct Side {
    PrecisePoint from, to;
};

// What the boundary paths give: their rows are written as they are read,
// their sides (curves flattened) kept for the clipping of the pattern.
class BoundaryWriter {
public:
    BoundaryWriter(ImportRun& r, const EntityStyle& s, bool turned)
        : run(r), style(s), turnedOver(turned), flatness(fileTolerance(r)) {}

    double tolerance() const { return flatness; }

    std::vector<Side> sides;

    void chain(const std::vector<PrecisePoint>& points) {
        AddChain(run, style, points, turnedOver);
        keep(points);
    }
    void line(PrecisePoint a, PrecisePoint b) {
        AddLine(run, style, drawn(a), drawn(b));
        SavePartWithinPolyline(run);
        sides.push_back({a, b});
    }
    // Counter-clockwise from a1 to a2 degrees in the hatch's plane.
    void arc(PrecisePoint centre, double radius, double a1, double a2) {
        constexpr double halfTurn = 180;
        AddArc(run, style, drawn(centre), radius * run.scale,
               storableDegrees(turnedOver ? halfTurn - a2 : a1),
               storableDegrees(turnedOver ? halfTurn - a1 : a2));
        SavePartWithinPolyline(run);
        keep(FlattenEllipse(circle(centre, radius, a1, a2), flatness));
    }
    // A polyline's segment with its bulge, as the polylines draw it.
    void bulged(PrecisePoint a, PrecisePoint b, double bulge) {
        if (a == b) {
            return;
        }
        AddBulgedSegment(run, style, drawn(a), drawn(b), turnedOver ? -bulge : bulge);
        const double dx = b.x - a.x, dy = b.y - a.y;
        if (bulge == 0 || (dx == 0 && dy == 0)) {
            sides.push_back({a, b});
            return;
        }
        const double along = (1 - bulge * bulge) / (4 * bulge);
        const PrecisePoint c{(a.x + b.x) / 2 - dy * along, (a.y + b.y) / 2 + dx * along};
        const PrecisePoint start = bulge > 0 ? a : b, end = bulge > 0 ? b : a;
        keep(FlattenEllipse(circle(c, std::hypot(start.x - c.x, start.y - c.y),
                                   std::atan2(start.y - c.y, start.x - c.x) / degree,
                                   std::atan2(end.y - c.y, end.x - c.x) / degree),
                            flatness));
    }

private:
    Point drawn(PrecisePoint p) const { return run.pointOf({p.x, p.y}, turnedOver); }
    static EllipseCurve circle(PrecisePoint centre, double radius, double a1, double a2) {
        return {centre, {radius, 0}, {0, 1}, 1, a1 * degree, a2 * degree};
    }
    void keep(const std::vector<PrecisePoint>& points) {
        for (std::size_t i = 1; i < points.size(); ++i) {
            sides.push_back({points[i - 1], points[i]});
        }
    }

    ImportRun& run;
    const EntityStyle& style;
    bool turnedOver;
    double flatness;
};

// A clockwise edge (group 73 = 0) gives its angles as seen from below the
// plane: the counter-clockwise edge runs from 360 - end to 360 - start.
std::pair<double, double> counterClockwise(double start, double end, bool ccw) {
    constexpr double fullTurn = 360;
    return ccw ? std::pair{start, end} : std::pair{fullTurn - end, fullTurn - start};
}

void readEdge(HatchGroups& g, BoundaryWriter& out) {
    const int type = static_cast<int>(g.take(72));
    constexpr int lineEdge = 1, arcEdge = 2, ellipseEdge = 3, splineEdge = 4;
    if (type == lineEdge) {
        const PrecisePoint a = g.point(10);
        out.line(a, g.point(11));
    } else if (type == arcEdge) {
        const PrecisePoint c = g.point(10);
        const double r = g.take(40), s = g.take(50), e = g.take(51);
        const auto [a1, a2] = counterClockwise(s, e, g.take(73, 1) != 0);
        out.arc(c, r, a1, a2);
    } else if (type == ellipseEdge) {
        EllipseCurve e;
        e.centre = g.point(10);
        e.major = g.point(11);
        e.ratio = g.take(40, 1);
        const double s = g.take(50), end = g.take(51, 360);
        const auto [a1, a2] = counterClockwise(s, end, g.take(73, 1) != 0);
        // The edge's angles are angles of the ellipse's points: their
        // parameters are those of the circle it is squeezed from.
        const auto parameter = [&e](double angle) {
            return std::atan2(std::sin(angle * degree) / e.ratio, std::cos(angle * degree));
        };
        const double a = std::hypot(e.major.x, e.major.y);
        if (a == 0 || e.ratio == 0) {
            return;
        }
        e.minorDirection = {-e.major.y / a, e.major.x / a};
        e.start = parameter(a1);
        e.end = parameter(a2);
        out.chain(FlattenEllipse(e, out.tolerance()));
    } else if (type == splineEdge) {
        SplineCurve spline;
        spline.degree = static_cast<int>(g.take(94, 3));
        g.take(73);
        g.take(74);
        const std::size_t knots = g.count(95), controls = g.count(96);
        for (std::size_t i = 0; i < knots && g.has(40); ++i) {
            spline.knots.push_back(g.take(40));
        }
        for (std::size_t i = 0; i < controls && g.has(10); ++i) {
            spline.controlPoints.push_back(g.point(10));
            if (g.has(42)) {
                spline.weights.push_back(g.take(42));
            }
        }
        std::vector<PrecisePoint> fit;
        for (std::size_t i = 0, n = g.has(97) ? g.count(97) : 0; i < n && g.has(11); ++i) {
            fit.push_back(g.point(11));
        }
        // The end tangents of the fit points shape nothing here.
        g.point(12);
        g.point(13);
        if (spline.controlPoints.empty()) {
            spline = SplineThroughPoints(fit, spline.degree);
        }
        out.chain(FlattenSpline(spline, out.tolerance()));
    }
}

void readPath(HatchGroups& g, BoundaryWriter& out) {
    constexpr int polylinePath = 2;
    const int flags = static_cast<int>(g.take(92));
    if ((flags & polylinePath) != 0) {
        g.take(72);
        const bool closed = g.take(73) != 0;
        std::vector<std::pair<PrecisePoint, double>> vertices;
        for (std::size_t i = 0, n = g.count(93); i < n && g.has(10); ++i) {
            const PrecisePoint p = g.point(10);
            vertices.emplace_back(p, g.take(42));
        }
        for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
            out.bulged(vertices[i].first, vertices[i + 1].first, vertices[i].second);
        }
        if (closed && vertices.size() > 1) {
            out.bulged(vertices.back().first, vertices.front().first, vertices.back().second);
        }
    } else {
        for (std::size_t i = 0, n = g.count(93); i < n && g.has(72); ++i) {
            readEdge(g, out);
        }
    }
    // The path's source objects (97 and 330) draw nothing.
    while (g.at < g.groups.size() && !g.has(92) && !g.has(75)) {
        ++g.at;
    }
}

// One line of the pattern's definition: the family of lines at `angle`
// through base + k offset for every whole k, each drawn and left out by
// turns as its dashes say (positive drawn, negative left out, 0 a dot,
// which is left out too); no dashes, drawn all along.
struct PatternLine {
    double angle = 0;
    PrecisePoint base, offset;
    std::vector<double> dashes;
};

std::vector<PatternLine> readPattern(HatchGroups& g) {
    std::vector<PatternLine> lines;
    double n = 0;
    if (!g.seek(78, n)) {
        return lines;
    }
    for (std::size_t i = 0, count = n > 0 ? static_cast<std::size_t>(n) : 0; i < count && g.has(53);
         ++i) {
        PatternLine line;
        line.angle = g.take(53) * degree;
        line.base = {g.take(43), g.take(44)};
        line.offset = {g.take(45), g.take(46)};
        for (std::size_t k = 0, dashes = g.count(79); k < dashes && g.has(49); ++k) {
            line.dashes.push_back(g.take(49));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// The pattern's lines clipped to the boundary by the even-odd rule, from
// and to in the hatch's plane; false, and none kept, when they would be
// more than `most`.
bool clipPattern(const std::vector<PatternLine>& pattern, const std::vector<Side>& sides,
                 std::size_t most, std::vector<Side>& out) {
    std::vector<double> crossings;
    for (const PatternLine& line : pattern) {
        const PrecisePoint d{std::cos(line.angle), std::sin(line.angle)};
        const PrecisePoint normal{-d.y, d.x};
        const double spacing = line.offset.x * normal.x + line.offset.y * normal.y;
        const double shift = line.offset.x * d.x + line.offset.y * d.y;
        if (std::fabs(spacing) < 1e-9 || sides.empty()) {
            continue;
        }
        double low = std::numeric_limits<double>::max(), high = -low;
        for (const Side& side : sides) {
            for (const PrecisePoint p : {side.from, side.to}) {
                const double across =
                    (p.x - line.base.x) * normal.x + (p.y - line.base.y) * normal.y;
                low = std::min(low, across / spacing);
                high = std::max(high, across / spacing);
            }
        }
        const double first = std::ceil(std::min(low, high)), last = std::floor(std::max(low, high));
        if (last - first + 1 > static_cast<double>(most)) {
            return false;
        }
        double period = 0;
        for (const double dash : line.dashes) {
            period += std::fabs(dash);
        }
        for (double k = first; k <= last; ++k) {
            const PrecisePoint o{line.base.x + k * line.offset.x, line.base.y + k * line.offset.y};
            crossings.clear();
            for (const Side& side : sides) {
                const double da = (side.from.x - o.x) * normal.x + (side.from.y - o.y) * normal.y;
                const double db = (side.to.x - o.x) * normal.x + (side.to.y - o.y) * normal.y;
                // Half open at each end, so that a line through a corner
                // crosses one of its two sides only.
                if ((da > 0) == (db > 0)) {
                    continue;
                }
                const double f = da / (da - db);
                const double x = side.from.x + f * (side.to.x - side.from.x) - o.x;
                const double y = side.from.y + f * (side.to.y - side.from.y) - o.y;
                crossings.push_back(x * d.x + y * d.y);
            }
            std::sort(crossings.begin(), crossings.end());
            const auto at = [&](double t) { return PrecisePoint{o.x + t * d.x, o.y + t * d.y}; };
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
                const double t0 = crossings[i], t1 = crossings[i + 1];
                if (period <= 0) {
                    out.push_back({at(t0), at(t1)});
                } else if ((t1 - t0) / period > static_cast<double>(most)) {
                    return false;
                } else {
                    // The dashes start at the family's base, which each
                    // later line of the family has moved along by `shift`.
                    const double phase = k * shift;
                    double u = phase + std::floor((t0 - phase) / period) * period;
                    for (std::size_t dash = 0; u < t1; dash = (dash + 1) % line.dashes.size()) {
                        const double length = line.dashes[dash];
                        const double from = std::max(u, t0), to = std::min(u + length, t1);
                        if (length > 0 && to > from) {
                            out.push_back({at(from), at(to)});
                        }
                        u += std::fabs(length);
                        if (out.size() > most) {
                            return false;
                        }
                    }
                }
                if (out.size() > most) {
                    return false;
                }
            }
        }
    }
    return true;
}
} // namespace

// Groups 91 to 98 after the style: the boundary paths, each edge by edge
// (lines, arcs, elliptic arcs, splines) or as a polyline with bulges, then
// the pattern's lines. The boundary gives lines and arcs as the other kinds
// do (curves other than arcs as lines within curveTolerance); a solid fill
// (group 70 = 1) gives the boundary only, as does a pattern of more than
// importLimit::hatchPatternRows lines, which the summary counts. A negative group 230
// turns the hatch's plane over.
void ConvertHatch(ImportRun& run) {
    EntityStyle style;
    HatchGroups g;
    bool turnedOver = false, solid = false, inBoundary = false;
    int code = 0;
    while (NextGroup(run, code)) {
        if (code >= 30 && code <= 39) {
            continue;
        }
        inBoundary = inBoundary || code == 91;
        if (!inBoundary) {
            if (code == 70) {
                solid = realNumber(run.value) == 1;
            } else if (code == extrusionZCode) {
                turnedOver = turnsOver(run.value);
            } else {
                ApplyStyleGroup(code, run.value, style, run.layerLevels);
            }
        } else {
            g.groups.emplace_back(code, realNumber(run.value));
        }
    }
    BoundaryWriter boundary(run, style, turnedOver);
    for (std::size_t i = 0, paths = g.count(91); i < paths && g.has(92); ++i) {
        readPath(g, boundary);
    }
    if (solid) {
        return;
    }
    std::vector<Side> lines;
    if (!clipPattern(readPattern(g), boundary.sides, importLimit::hatchPatternRows, lines)) {
        ++run.tally.patternsLeftOut;
        return;
    }
    for (const Side& line : lines) {
        const Point from = run.pointOf({line.from.x, line.from.y}, turnedOver);
        const Point to = run.pointOf({line.to.x, line.to.y}, turnedOver);
        if (from != to) {
            AddLine(run, style, from, to);
            SavePartWithinPolyline(run);
        }
    }
}

} // namespace quelmar
