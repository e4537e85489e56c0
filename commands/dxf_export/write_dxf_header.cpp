/*
 * Writes the HEADER section as variables, each a group 9 name followed by its value groups. The
 * extents are those gathered in the run, so collectSymbols has to come before this.
 */
#include "commands/dxf_export/dxf_export_run.h"

namespace quelmar {

namespace {
constexpr long decimalUnits = 2; // $LUNITS
constexpr long metric = 1;       // $MEASUREMENT
constexpr long millimetres = 4;  // $INSUNITS

void point(DxfWriter& w, const char* name, double x, double y) {
    w.text(9, name);
    w.precise(10, x);
    w.precise(20, y);
    w.precise(30, 0);
}

void setting(DxfWriter& w, const char* name, long value) {
    w.text(9, name);
    w.integer(70, value);
}
} // namespace

// The characters of texts are the PC's code page 437. An empty drawing has
// the sheet for its extents.
void writeDxfHeader(DxfWriter& w, const DxfExportRun& run) {
    const CommonBlock& c = run.c;
    // A copy, since the run is const and the sheet's corners must widen only what is written here.
    Extents e = run.extents;
    if (e.empty) {
        e.widen(c.sheetMinX, c.sheetMinY);
        e.widen(c.sheetMaxX, c.sheetMaxY);
    }
    w.text(0, "SECTION");
    w.text(2, "HEADER");
    w.text(9, "$ACADVER");
    w.text(1, "AC1009");
    w.text(9, "$DWGCODEPAGE");
    w.text(3, "dos437");
    point(w, "$INSBASE", 0, 0);
    point(w, "$EXTMIN", e.minX, e.minY);
    point(w, "$EXTMAX", e.maxX, e.maxY);
    w.text(9, "$LIMMIN");
    // The limits go through real, which keeps the fewest digits that read back as the same real32;
    // point rounds to nine decimals instead.
    w.real(10, c.sheetMinX);
    w.real(20, c.sheetMinY);
    w.text(9, "$LIMMAX");
    w.real(10, c.sheetMaxX);
    w.real(20, c.sheetMaxY);
    setting(w, "$LUNITS", decimalUnits);
    setting(w, "$MEASUREMENT", metric);
    setting(w, "$INSUNITS", millimetres);
    w.text(0, "ENDSEC");
}

} // namespace quelmar
