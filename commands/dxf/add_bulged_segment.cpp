#include "commands/dxf/import_convert.h"

#include "commands/dxf/import_parts.h"
#include "commands/dxf/import_rows.h"
#include "runtime/number_forms.h"
#include "state/entity_rows.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace quelmar {

namespace {
// A bend of less than a tenth of a degree is drawn straight: the angle word
// could not tell its ends apart.
constexpr double flattestSweep = 0.1;

double degreesOf(double dy, double dx) {
    const double degrees = std::atan2(dy, dx) * 180 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

// The arc through the segment's two points whose sweep is four times the
// bulge's arc tangent, counter-clockwise from p to q for a positive bulge and
// from q to p for a negative one; nothing where the segment is drawn straight.
std::optional<ArcEntity> arcOfBulge(const EntityStyle& style, Point p, Point q, double bulge) {
    // Most segments have no bulge: they are told apart before any geometry.
    if (bulge == 0) {
        return std::nullopt;
    }
    const double dx = static_cast<double>(q.x) - p.x, dy = static_cast<double>(q.y) - p.y;
    const double chord = std::hypot(dx, dy);
    const double sweep = 4 * std::atan(std::fabs(bulge)) * 180 / std::numbers::pi;
    if (chord == 0 || sweep < flattestSweep) {
        return std::nullopt;
    }
    // From the chord's middle along its left normal: the centre lies to the
    // left of p to q for a positive bulge of less than a half circle.
    const double along = (1 - bulge * bulge) / (4 * bulge);
    const double cx = (p.x + q.x) / 2.0 - dy * along;
    const double cy = (p.y + q.y) / 2.0 + dx * along;
    const Point start = bulge > 0 ? p : q;
    const Point end = bulge > 0 ? q : p;
    const double a1 = degreesOf(start.y - cy, start.x - cx);
    const double a2 = degreesOf(end.y - cy, end.x - cx);
    // Equal tenths read as a full circle: right only for a bend of nearly one.
    const int tenths = (nearestInt16(a2 * 10) - nearestInt16(a1 * 10) + 3600) % 3600;
    if (tenths == 0 && sweep < 180) {
        return std::nullopt;
    }
    return ArcEntity{StyleAttributes(entityClass::arc, style, 2),
                     start,
                     end,
                     {static_cast<real32>(a1), static_cast<real32>(a2)},
                     {checkedReal(cx), checkedReal(cy)},
                     start};
}
} // namespace

void AddBulgedSegment(ImportRun& run, const EntityStyle& style, Point from, Point to,
                      double bulge) {
    if (const auto arc = arcOfBulge(style, from, to, bulge)) {
        AddRows(run, arcRows(*arc));
    } else {
        AddLine(run, style, from, to);
    }
    SavePartWithinPolyline(run);
}

} // namespace quelmar
