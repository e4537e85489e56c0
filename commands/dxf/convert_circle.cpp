/*
 * Reads a circle's groups up to the next entity, places its centre in the drawing and adds the
 * circle as rows of the same form as an arc's.
 */
#include "commands/dxf/import_convert.h"

#include "commands/dxf/group_reader.h"
#include "commands/dxf/import_rows.h"
#include "state/entity_rows.h"

namespace quelmar {

// A negative group 230 turns the circle's plane over: its centre's x is mirrored.
void ConvertCircle(ImportRun& run) {
    EntityStyle style;
    // References into the carried values: a circle that lacks one of these groups takes what was
    // left there before.
    FilePoint& fileCentre = run.carried.circleCentre;
    real32& r = run.carried.circleRadius;
    bool turnedOver = false;
    int code = 0;
    while (NextGroup(run, code)) {
        switch (code) {
        case 10:
            fileCentre.x = realNumber(run.value);
            break;
        case 20:
            fileCentre.y = realNumber(run.value);
            break;
        case 40:
            // The radius is converted at once, but the centre stays as the file gives it until the
            // loop ends, since the group that turns the plane over may come after it.
            r = run.length(run.value);
            break;
        case extrusionZCode:
            turnedOver = turnsOver(run.value);
            break;
        default:
            ApplyStyleGroup(code, run.value, style, run.layerLevels);
            break;
        }
    }
    const Point centre = run.pointOf(fileCentre, turnedOver);
    // The cast makes the sum run in double, to be rounded once by checkedReal: centre x 20 and
    // radius 5 give 25 and 15.
    const real32 right = checkedReal(static_cast<double>(centre.x) + r);
    const real32 left = checkedReal(static_cast<double>(centre.x) - r);
    AddRows(run, arcRows(circleEntity(StyleAttributes(entityClass::circle, style, 2), centre, right,
                                      left)));
}

} // namespace quelmar
