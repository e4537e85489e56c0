/*
 * Draws a list of points as joined lines; an empty list or a single point draws nothing.
 */
#include "commands/dxf/import_convert.h"

#include "commands/dxf/import_parts.h"
#include "commands/dxf/import_rows.h"

namespace quelmar {

void AddChain(ImportRun& run, const EntityStyle& style, const std::vector<PrecisePoint>& points,
              bool turnedOver) {
    if (points.empty()) {
        return;
    }
    Point from = run.pointOf({points.front().x, points.front().y}, turnedOver);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point to = run.pointOf({points[i].x, points[i].y}, turnedOver);
        // Compared after conversion, so points that differ only in the file give no line without
        // length; from stays where it is and the next line still joins on.
        if (to == from) {
            continue;
        }
        AddLine(run, style, from, to);
        SavePartWithinPolyline(run);
        from = to;
    }
}

} // namespace quelmar
