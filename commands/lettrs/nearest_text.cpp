/*
 * Finds the text whose box lies nearest to a point, among the texts and dimension texts that are
 * shown. Each box is spanned by the base and top lines of the text and may be turned or slanted,
 * so the distance is worked out from its corners. A point inside counts as distance 0.
 */
#include "commands/lettrs/lettrs_state.h"

#include "state/drawing_rows.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {
double segmentDistance(PrecisePoint c, PrecisePoint a, PrecisePoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    // Places the foot of the perpendicular along the segment, with 0 at a and 1 at b, and the
    // clamp keeps it between them. From (13,4) to the segment (0,0)-(10,0), 1.3 becomes 1 and the
    // distance is 5. A segment of no length counts as the point a.
    double t = lengthSquared == 0 ? 0 : ((c.x - a.x) * dx + (c.y - a.y) * dy) / lengthSquared;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(c.x - (a.x + t * dx), c.y - (a.y + t * dy));
}

// 0 inside the box of the base and top lines, otherwise the distance to its edges.
double boxDistance(PrecisePoint c, const StoredText& t) {
    const PrecisePoint s = precise(t.start), e = precise(t.end);
    const PrecisePoint ts = precise(t.topStart), te = precise(t.topEnd);
    const double bx = e.x - s.x, by = e.y - s.y, ux = ts.x - s.x, uy = ts.y - s.y;
    const double det = bx * uy - by * ux;
    // A box without area has no inside, so only its edges are measured.
    if (det != 0) {
        const double dx = c.x - s.x, dy = c.y - s.y;
        // Expresses the point in shares of the base and of the side: with base (10,0), side (0,2)
        // and the point at (5,1) from the start, det is 20 and both shares are 0.5, which is
        // inside.
        const double along = (dx * uy - dy * ux) / det, up = (bx * dy - by * dx) / det;
        if (along >= 0 && along <= 1 && up >= 0 && up <= 1) {
            return 0;
        }
    }
    return std::min({segmentDistance(c, s, e), segmentDistance(c, e, te),
                     segmentDistance(c, te, ts), segmentDistance(c, ts, s)});
}
} // namespace

std::optional<int> nearestText(const CommonBlock& c, Point at, real32 reach) {
    std::optional<int> best;
    double bestDistance = reach;
    forEachShownEntity(c, [&](int row, const Attributes& a) {
        std::optional<StoredText> t;
        if (a.entityClass == entityClass::text && a.size >= textRowsAtLeast) {
            t = readStoredText(c.entities, row, a.byte2, a.size);
        } else if (a.entityClass == entityClass::dimensionLine) {
            if (const std::optional<Attributes> w = dimensionTextOf(c.entities, row, a)) {
                t = readStoredText(c.entities, row + 1, w->byte2, w->size);
            }
        }
        if (!t) {
            return;
        }
        const double distance = boxDistance(precise(at), *t);
        // The second condition lets a first text at exactly the reach count. After that only a
        // strictly nearer one replaces it, so the earlier row wins a tie.
        if (distance < bestDistance || (!best && distance <= bestDistance)) {
            best = row;
            bestDistance = distance;
        }
    });
    return best;
}

} // namespace quelmar
