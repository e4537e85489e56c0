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

void ConvertInsert(ImportRun& run) {
    EntityStyle style;
    style.level = insertLevel;
    CarriedValues& v = run.carried;
    double xScale = 1, yScale = 1, rotation = 0;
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
            v.insertPoint.x = run.pointX(run.value);
            break;
        case 20:
            v.insertPoint.y = run.pointY(run.value);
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
        default:
            break;
        }
    }
    std::string_view symbol;
    if (FindBlock(run, v.insertName, symbol) == 0) {
        return;
    }
    const double x = v.insertPoint.x, y = v.insertPoint.y;
    const double half = boxHalfSide * run.importScale;
    AddRows(run, symbolReferenceRows({style.level,
                                      nearestInt16(storableDegrees(rotation) * 10),
                                      v.insertPoint,
                                      checkedReal(xScale),
                                      checkedReal(yScale),
                                      std::string(symbol),
                                      {checkedReal(x - half), checkedReal(y - half)},
                                      {checkedReal(x + half), checkedReal(y + half)}}));
}

} // namespace quelmar
