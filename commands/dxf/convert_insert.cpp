#include "commands/dxf/import_convert.h"

#include "commands/dxf/group_reader.h"
#include "commands/dxf/import_rows.h"
#include "commands/dxf/import_scan.h"
#include "runtime/number_forms.h"
#include "state/entity_rows.h"

namespace quelmar {

namespace {
constexpr double boxHalfSide = 10; // the reference box around the insertion point, in file units
} // namespace

// A negative group 230 turns the reference's plane over: mirroring x maps the
// rotation r to -r and the block's own x onto -x, so the reference keeps its
// insertion point mirrored, the rotation -r and the x scale negated.
bool AddBlockReference(ImportRun& run, const EntityStyle& style, std::string_view block,
                       const BlockPlacement& at) {
    std::string_view symbol;
    if (FindBlock(run, block, symbol) == 0) {
        return false;
    }
    const Point insertion = run.pointOf(at.point, at.turnedOver);
    const double x = insertion.x, y = insertion.y;
    const double half = boxHalfSide * run.scale;
    AddRows(run,
            symbolReferenceRows(
                {style.level,
                 nearestInt16(storableDegrees(at.turnedOver ? -at.rotation : at.rotation) * 10),
                 insertion,
                 checkedReal(at.turnedOver ? -at.xScale : at.xScale),
                 checkedReal(at.yScale),
                 std::string(symbol),
                 {checkedReal(x - half), checkedReal(y - half)},
                 {checkedReal(x + half), checkedReal(y + half)}}));
    return true;
}

void ConvertInsert(ImportRun& run) {
    EntityStyle style;
    style.level = referenceLevel;
    CarriedValues& v = run.carried;
    BlockPlacement at;
    int code = 0;
    while (NextGroup(run, code)) {
        switch (code) {
        case 8:
            ApplyStyleGroup(code, run.value, style, run.layerLevels);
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
            at.xScale = realNumber(run.value);
            break;
        case 42:
            at.yScale = realNumber(run.value);
            break;
        case 50:
            at.rotation = realNumber(run.value);
            break;
        case extrusionZCode:
            at.turnedOver = turnsOver(run.value);
            break;
        default:
            break;
        }
    }
    at.point = v.insertPoint;
    AddBlockReference(run, style, v.insertName, at);
}

} // namespace quelmar
