#include "commands/dxf/dxf2qlm.h"
#include "commands/dxf/import_scan.h"
#include "frame/frame.h"
#include "library/library.h"
#include "runtime/number_forms.h"

namespace quelmar {

namespace {
// The drawing fills this much of the sheet, 50 mm from its origin.
constexpr double sheetWidth = 780, sheetHeight = 560;
constexpr double margin = 50;

// Within the rounding of the fitted scale, a true size equal to it fits.
constexpr double fitTolerance = 1e-6;

// The drawing's unit, and its true size as a scale to type when the drawing
// fits the sheet at it.
void tellUnits(ImportRun& run) {
    if (run.insUnits < 0) {
        return;
    }
    const DrawingUnit unit = DrawingUnitOf(run.insUnits);
    text message = text(unitsMessageStart) + unit.name + ".";
    if (unit.millimetres > 0) {
        const bool fits = unit.millimetres <= run.scale * (1 + fitTolerance);
        message += fits ? text(trueSizeMark) +
                              withoutBlanksAround(shortRealText(checkedReal(unit.millimetres)))
                        : " True size does not fit the sheet.";
    }
    ShowMessage(run.s, message);
}

// The typed scale, or 0 (keep the calculated one) for an empty answer.
real32 askScale(ImportRun& run) {
    const text question =
        "Calculated SCALE=" + shortRealText(run.importScale) + " Enter new scale if required.";
    return askNumber(run.s, question, 8, std::nullopt).value_or(0.0f);
}
} // namespace

void ComputeScale(ImportRun& run) {
    CommonBlock& c = run.s.common;
    const Extents& e = run.fileExtents;
    double width = e.maxX - e.minX;
    double height = e.maxY - e.minY;
    width = width == 0 ? sheetWidth : width;
    height = height == 0 ? sheetHeight : height;
    c.viewMaxX = checkedReal(width);
    c.viewMaxY = checkedReal(height);
    const double sx = sheetWidth / width;
    const double sy = sheetHeight / height;
    // The run keeps the scale and the origin in double precision; the COMMON
    // fields get them rounded. Rounded to real32, an origin near 4e7 would
    // move the whole drawing by up to two file units.
    run.scale = sy < sx ? sy : sx;
    run.importScale = checkedReal(run.scale);
    tellUnits(run);
    const real32 typed = askScale(run);
    if (typed != 0) {
        run.importScale = typed;
        run.scale = typed;
    }
    run.originX = e.minX - margin / run.scale;
    run.originY = e.minY - margin / run.scale;
    c.viewMinX = checkedReal(run.originX);
    c.viewMinY = checkedReal(run.originY);
    c.dxfMinX = checkedReal(e.minX);
    c.dxfMinY = checkedReal(e.minY);
    c.dxfMaxX = checkedReal(e.maxX);
    c.dxfMaxY = checkedReal(e.maxY);
}

} // namespace quelmar
