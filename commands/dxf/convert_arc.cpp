#include "commands/dxf/import_convert.h"

#include "commands/dxf/group_reader.h"
#include "commands/dxf/import_rows.h"
#include "state/entity_rows.h"

#include <cmath>

namespace quelmar {

// A turned-over plane (group 230 negative) mirrors x: the direction a degrees
// becomes 180 - a, and the arc's counter-clockwise sweep from a1 to a2 becomes
// the one from 180 - a2 to 180 - a1.
void ConvertArc(ImportRun& run) {
    EntityStyle style;
    CarriedValues& v = run.carried;
    bool turnedOver = false;
    int code = 0;
    while (NextGroup(run, code)) {
        switch (code) {
        case 10:
            v.arcCentre.x = realNumber(run.value);
            break;
        case 20:
            v.arcCentre.y = realNumber(run.value);
            break;
        case 40:
            v.arcRadius = run.length(run.value);
            break;
        case 50:
            v.arcStart = storableDegrees(realNumber(run.value));
            break;
        case 51:
            v.arcEnd = storableDegrees(realNumber(run.value));
            break;
        case extrusionZCode:
            turnedOver = turnsOver(run.value);
            break;
        default:
            ApplyStyleGroup(code, run.value, style);
            break;
        }
    }
    constexpr double halfTurn = 180;
    const double a1 = turnedOver ? storableDegrees(halfTurn - v.arcEnd) : v.arcStart;
    const double a2 = turnedOver ? storableDegrees(halfTurn - v.arcStart) : v.arcEnd;
    const Point centre = run.pointOf(v.arcCentre, turnedOver);
    const double toRadians = run.s.common.piValue / 180.0;
    const double cx = centre.x, cy = centre.y, r = v.arcRadius;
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
