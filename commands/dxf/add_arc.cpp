/*
 * Works out where an arc starts and ends from its centre, radius and two angles in degrees, and
 * hands the finished rows to AddRows.
 */
#include "commands/dxf/import_convert.h"

#include "commands/dxf/import_rows.h"
#include "state/entity_rows.h"

#include <cmath>

namespace quelmar {

void AddArc(ImportRun& run, const EntityStyle& style, Point centre, double radius, double a1,
            double a2) {
    const double toRadians = run.s.common.piValue / 180.0;
    const double cx = centre.x, cy = centre.y, r = radius;
    // The sums run in double and are rounded only here: centre (10, 0), radius 5 and angles 0 and
    // 90 give the start (15, 0) and the end (10, 5).
    const real32 sx = checkedReal(cx + r * std::cos(a1 * toRadians));
    const real32 sy = checkedReal(cy + r * std::sin(a1 * toRadians));
    const real32 ex = checkedReal(cx + r * std::cos(a2 * toRadians));
    const real32 ey = checkedReal(cy + r * std::sin(a2 * toRadians));
    const Point start{sx, sy};
    AddRows(run, arcRows({StyleAttributes(entityClass::arc, style, 2),
                          start,
                          {ex, ey},
                          {static_cast<real32>(a1), static_cast<real32>(a2)},
                          centre,
                          start}));
}

} // namespace quelmar
