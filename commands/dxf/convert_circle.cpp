#include "commands/dxf/import_convert.h"

#include "commands/dxf/group_reader.h"
#include "commands/dxf/import_rows.h"
#include "state/entity_rows.h"

namespace quelmar {

void ConvertCircle(ImportRun& run) {
    EntityStyle style;
    Point& centre = run.carried.circleCentre;
    real32& r = run.carried.circleRadius;
    int code = 0;
    while (NextGroup(run, code)) {
        switch (code) {
        case 10:
            centre.x = run.pointX(run.value);
            break;
        case 20:
            centre.y = run.pointY(run.value);
            break;
        case 40:
            r = run.length(run.value);
            break;
        default:
            ApplyStyleGroup(code, run.value, style);
            break;
        }
    }
    const real32 right = checkedReal(static_cast<double>(centre.x) + r);
    const real32 left = checkedReal(static_cast<double>(centre.x) - r);
    AddRows(run, arcRows(circleEntity(StyleAttributes(entityClass::circle, style, 2), centre, right,
                                      left)));
}

} // namespace quelmar
