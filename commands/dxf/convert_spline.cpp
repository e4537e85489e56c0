#include "commands/dxf/import_convert.h"

#include "commands/dxf/group_reader.h"
#include "runtime/number_forms.h"

namespace quelmar {

// Group 71 gives the degree, each 40 a knot, each 10 and 20 a control point
// and each 41 its weight; without control points the curve is the one
// through its fit points (11 and 21). The points are the drawing's own,
// whatever the extrusion. Drawn as lines within curveTolerance; a spline
// whose knots do not fit its control points writes nothing.
void ConvertSpline(ImportRun& run) {
    EntityStyle style;
    SplineCurve spline;
    std::vector<PrecisePoint> fitPoints;
    constexpr int highestDegree = 25;
    int code = 0;
    while (NextGroup(run, code)) {
        switch (code) {
        case 71:
            spline.degree = wholeNumber(run.value, 1, highestDegree, spline.degree);
            break;
        case 40:
            spline.knots.push_back(realNumber(run.value));
            break;
        case 41:
            spline.weights.push_back(realNumber(run.value));
            break;
        case 10:
            spline.controlPoints.push_back({realNumber(run.value), 0});
            break;
        case 20:
            if (!spline.controlPoints.empty()) {
                spline.controlPoints.back().y = realNumber(run.value);
            }
            break;
        case 11:
            fitPoints.push_back({realNumber(run.value), 0});
            break;
        case 21:
            if (!fitPoints.empty()) {
                fitPoints.back().y = realNumber(run.value);
            }
            break;
        default:
            ApplyStyleGroup(code, run.value, style, run.layerLevels);
            break;
        }
    }
    if (spline.controlPoints.empty() && fitPoints.size() >= 2) {
        spline = SplineThroughPoints(fitPoints, spline.degree);
    }
    AddChain(run, style, FlattenSpline(spline, fileTolerance(run)), false);
}

} // namespace quelmar
