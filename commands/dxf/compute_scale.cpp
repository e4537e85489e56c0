#include "commands/dxf/import_scan.h"
#include "frame/frame.h"
#include "runtime/number_forms.h"

namespace quelmar {

namespace {
// The drawing fills this much of the sheet, 50 mm from its origin.
constexpr double sheetWidth = 780, sheetHeight = 560;
constexpr double margin = 50;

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
    run.importScale = checkedReal(sy < sx ? sy : sx);
    const real32 typed = askScale(run);
    if (typed != 0) {
        run.importScale = typed;
    }
    c.viewMinX = checkedReal(e.minX - margin / run.importScale);
    c.viewMinY = checkedReal(e.minY - margin / run.importScale);
    c.dxfMinX = checkedReal(e.minX);
    c.dxfMinY = checkedReal(e.minY);
    c.dxfMaxX = checkedReal(e.maxX);
    c.dxfMaxY = checkedReal(e.maxY);
    run.originX = c.viewMinX;
    run.originY = c.viewMinY;
    run.scale = run.importScale;
}

} // namespace quelmar
