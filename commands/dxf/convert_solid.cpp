/*
 * Draws the outline 0-1-3-2 of four corners; corners not given keep their carried values.
 */
#include "commands/dxf/import_convert.h"

namespace quelmar {

void ConvertSolid(ImportRun& run) {
    EntityStyle style;
    std::array<Point, 4>& corners = run.carried.solid;
    ReadCorners(run, corners, style);
    AddCornerLines(run, corners, style, {{0, 1}, {0, 2}, {1, 3}, {2, 3}});
}

} // namespace quelmar
