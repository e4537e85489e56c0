/*
 * Reads a face's four corners and passes the pairs 0-1 and 2-3 to AddCornerLines.
 */
#include "commands/dxf/import_convert.h"

namespace quelmar {

void Convert3dFace(ImportRun& run) {
    EntityStyle style;
    std::array<Point, 4>& corners = run.carried.face;
    ReadCorners(run, corners, style);
    AddCornerLines(run, corners, style, {{0, 1}, {2, 3}});
}

} // namespace quelmar
