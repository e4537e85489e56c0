#include "commands/dxf/import_convert.h"

#include "commands/dxf/group_reader.h"
#include "commands/dxf/import_rows.h"

#include <cmath>
#include <vector>

namespace quelmar {

namespace {
// The arrowhead's length on the drawing, in millimetres, whatever the file's
// units: the standard dimension style's arrow size, as readable at any scale
// as a text of that height. Its half width is a sixth of its length, the
// standard closed arrow's.
constexpr double arrowLength = 2.5, arrowHalfWidth = arrowLength / 6;

// Two lines back from the tip along the leader, one either side of it; none
// when the leader has no second point apart from its first.
void addArrowhead(ImportRun& run, const EntityStyle& style,
                  const std::vector<PrecisePoint>& points) {
    const Point tip = run.pointOf({points.front().x, points.front().y}, false);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point next = run.pointOf({points[i].x, points[i].y}, false);
        const double dx = next.x - tip.x, dy = next.y - tip.y;
        const double length = std::hypot(dx, dy);
        if (length == 0) {
            continue;
        }
        const double ux = dx / length, uy = dy / length;
        for (const double side : {1.0, -1.0}) {
            const Point back{checkedReal(tip.x + arrowLength * ux - side * arrowHalfWidth * uy),
                             checkedReal(tip.y + arrowLength * uy + side * arrowHalfWidth * ux)};
            AddLine(run, style, tip, back);
        }
        return;
    }
}
} // namespace

// The vertices are the world's: no plane turns them over.
void ConvertLeader(ImportRun& run) {
    EntityStyle style;
    std::vector<PrecisePoint> points;
    bool arrowhead = true; // without group 71, as other readers draw it
    int code = 0;
    while (NextGroup(run, code)) {
        if (code == 10) {
            points.push_back({realNumber(run.value), 0});
        } else if (code == 20) {
            if (!points.empty()) {
                points.back().y = realNumber(run.value);
            }
        } else if (code == 71) {
            arrowhead = wholeNumber(run.value, 0, 1, 1) == 1;
        } else {
            ApplyStyleGroup(code, run.value, style, run.layerLevels);
        }
    }
    if (points.size() < 2) {
        return;
    }
    AddChain(run, style, points, false);
    if (arrowhead) {
        addArrowhead(run, style, points);
    }
}

} // namespace quelmar
