#include "commands/dxf/import_convert.h"

#include "commands/dxf/group_reader.h"
#include "commands/dxf/import_rows.h"
#include "commands/dxf/import_scan.h"
#include "runtime/number_forms.h"
#include "state/entity_rows.h"

namespace quelmar {

namespace {
constexpr int insertLevel = 3;
constexpr double boxHalfSide = 10; // the reference box around the insertion point, in file units
} // namespace

// A negative group 230 turns the reference's plane over: mirroring x maps the
// rotation r to -r and the block's own x onto -x, so the reference keeps its
// insertion point mirrored, the rotation -r and the x scale negated.
void ConvertInsert(ImportRun& run) {
    EntityStyle style;
    style.level = insertLevel;
    CarriedValues& v = run.carried;
    double xScale = 1, yScale = 1, rotation = 0;
    bool turnedOver = false;
    int code = 0;
    while (NextGroup(run, code)) {
        switch (code) {
        case 8:
            ApplyStyleGroup(code, run.value, style);
            break;
        case 2:
            v.insertName = run.value;
            break;
        case 10:
            v.insertPoint.x = realNumber(run.value);
            break;
        case 20:
            v.insertPoint.y = realNumber(run.value);
            break;
        case 41:
            xScale = realNumber(run.value);
            break;
        case 42:
            yScale = realNumber(run.value);
            break;
        case 50:
            rotation = realNumber(run.value);
            break;
        case extrusionZCode:
            turnedOver = turnsOver(run.value);
            break;
        default:
            break;
        }
    }
    std::string_view symbol;
    if (FindBlock(run, v.insertName, symbol) == 0) {
        return;
    }
    const Point insertion = run.pointOf(v.insertPoint, turnedOver);
    const double x = insertion.x, y = insertion.y;
    const double half = boxHalfSide * run.scale;
    AddRows(run, symbolReferenceRows(
                     {style.level,
                      nearestInt16(storableDegrees(turnedOver ? -rotation : rotation) * 10),
                      insertion,
                      checkedReal(turnedOver ? -xScale : xScale),
                      checkedReal(yScale),
                      std::string(symbol),
                      {checkedReal(x - half), checkedReal(y - half)},
                      {checkedReal(x + half), checkedReal(y + half)}}));
}

} // namespace quelmar
