#include "commands/dxf/import_convert.h"

#include "commands/dxf/group_reader.h"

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
            ApplyStyleGroup(code, run.value, style, run.layerLevels);
            break;
        }
    }
    constexpr double halfTurn = 180;
    const double a1 = turnedOver ? storableDegrees(halfTurn - v.arcEnd) : v.arcStart;
    const double a2 = turnedOver ? storableDegrees(halfTurn - v.arcStart) : v.arcEnd;
    AddArc(run, style, run.pointOf(v.arcCentre, turnedOver), v.arcRadius, a1, a2);
}

} // namespace quelmar
