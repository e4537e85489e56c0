#include "commands/dxf/import_convert.h"

#include "commands/dxf/group_reader.h"
#include "commands/dxf/import_rows.h"
#include "state/entity_rows.h"

#include <cmath>

namespace quelmar {

void ConvertArc(ImportRun& run) {
    EntityStyle style;
    CarriedValues& v = run.carried;
    int code = 0;
    while (NextGroup(run, code)) {
        switch (code) {
        case 10:
            v.arcCentre.x = run.pointX(run.value);
            break;
        case 20:
            v.arcCentre.y = run.pointY(run.value);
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
        default:
            ApplyStyleGroup(code, run.value, style);
            break;
        }
    }
    const double toRadians = run.s.common.piValue / 180.0;
    const double cx = v.arcCentre.x, cy = v.arcCentre.y, r = v.arcRadius;
    const real32 sx = checkedReal(cx + r * std::cos(v.arcStart * toRadians));
    const real32 sy = checkedReal(cy + r * std::sin(v.arcStart * toRadians));
    const real32 ex = checkedReal(cx + r * std::cos(v.arcEnd * toRadians));
    const real32 ey = checkedReal(cy + r * std::sin(v.arcEnd * toRadians));
    const Point start{sx, sy};
    AddRows(run, arcRows({StyleAttributes(entityClass::arc, style, 2),
                          start,
                          {ex, ey},
                          {static_cast<real32>(v.arcStart), static_cast<real32>(v.arcEnd)},
                          v.arcCentre,
                          start}));
}

} // namespace quelmar
