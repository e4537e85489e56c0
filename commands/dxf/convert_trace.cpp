/*
 * Draws the outline 0-1-3-2 as one round, from corners carried separately from a solid's.
 */
#include "commands/dxf/import_convert.h"

namespace quelmar {

void ConvertTrace(ImportRun& run) {
    EntityStyle style;
    std::array<Point, 4>& corners = run.carried.trace;
    ReadCorners(run, corners, style);
    AddCornerLines(run, corners, style, {{0, 1}, {1, 3}, {3, 2}, {2, 0}});
}

} // namespace quelmar
