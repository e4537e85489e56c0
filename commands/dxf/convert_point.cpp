#include "commands/dxf/import_convert.h"

#include "commands/dxf/group_reader.h"
#include "commands/dxf/import_rows.h"

namespace quelmar {

// Both ends of the line are nodes at the point; the pick passes a line of no
// length over, the window selection takes it.
void ConvertPoint(ImportRun& run) {
    EntityStyle style;
    FilePoint at;
    bool turnedOver = false;
    int code = 0;
    while (NextGroup(run, code)) {
        switch (code) {
        case 10:
            at.x = realNumber(run.value);
            break;
        case 20:
            at.y = realNumber(run.value);
            break;
        case extrusionZCode:
            turnedOver = turnsOver(run.value);
            break;
        default:
            ApplyStyleGroup(code, run.value, style, run.layerLevels);
            break;
        }
    }
    const Point p = run.pointOf(at, turnedOver);
    AddLine(run, style, p, p);
}

} // namespace quelmar
