#include "commands/dxf/import_convert.h"

#include "commands/dxf/group_reader.h"

#include <cmath>
#include <numbers>

namespace quelmar {

// Groups 10 and 20 give the centre, 11 and 21 the end of the major axis from
// the centre, 40 the minor axis as a share of the major, 41 and 42 the
// parameters where the curve starts and ends (a whole ellipse without
// them). The points are the drawing's own, whatever the extrusion; a
// negative group 230 only makes the minor axis point the other way, so that
// the curve runs clockwise. Drawn as lines within curveTolerance.
void ConvertEllipse(ImportRun& run) {
    EntityStyle style;
    EllipseCurve e;
    e.end = 2 * std::numbers::pi;
    bool turnedOver = false;
    int code = 0;
    while (NextGroup(run, code)) {
        switch (code) {
        case 10:
            e.centre.x = realNumber(run.value);
            break;
        case 20:
            e.centre.y = realNumber(run.value);
            break;
        case 11:
            e.major.x = realNumber(run.value);
            break;
        case 21:
            e.major.y = realNumber(run.value);
            break;
        case 40:
            e.ratio = realNumber(run.value);
            break;
        case 41:
            e.start = realNumber(run.value);
            break;
        case 42:
            e.end = realNumber(run.value);
            break;
        case extrusionZCode:
            turnedOver = turnsOver(run.value);
            break;
        default:
            ApplyStyleGroup(code, run.value, style, run.layerLevels);
            break;
        }
    }
    const double a = std::hypot(e.major.x, e.major.y);
    if (a == 0) {
        return;
    }
    const double turn = turnedOver ? -1 : 1;
    e.minorDirection = {-turn * e.major.y / a, turn * e.major.x / a};
    AddChain(run, style, FlattenEllipse(e, fileTolerance(run)), false);
}

} // namespace quelmar
