#include "commands/modify/modify_state.h"

#include "commands/modify/element_course.h"
#include "geometry/plane_geometry.h"
#include "library/library.h"
#include "library/sound.h"

#include <numbers>
#include <optional>

namespace quelmar {

namespace {
constexpr double turn = 2 * std::numbers::pi;

// The nearest position beyond the picked end on the boundary edges, or
// nothing. A line goes on past its last point (positions above its length)
// or back past its first (below 0); an arc on counter-clockwise past its end
// or clockwise past its start, never into itself.
std::optional<double> nearestBeyond(const ElementCourse& course,
                                    const std::vector<ElementCrossing>& crossings, bool lastEnd,
                                    double slack) {
    std::optional<double> nearest;
    for (const ElementCrossing& x : crossings) {
        if (!x.onSecond) {
            continue;
        }
        const double p = course.positionOf(x.point);
        double beyond = 0; // how far past the end, along the course
        if (course.isLine()) {
            beyond = lastEnd ? p - course.length() : -p;
        } else {
            beyond = lastEnd ? p - course.length() : turn - p;
            if (p <= course.length() + slack || p >= turn - slack) {
                continue;
            }
        }
        if (beyond > slack && (!nearest || beyond < *nearest)) {
            nearest = beyond;
        }
    }
    return nearest;
}

void extendAt(Modify& m, const Edges& edges, int row, PrecisePoint at) {
    Session& s = m.s;
    const ElementCourse course(s.common, row);
    if (course.isCircle()) {
        playSound(s, Sound::refuse);
        ShowMessage(s, "A circle has no end to extend.");
        return;
    }
    const bool lastEnd =
        distanceBetween(at, course.lastEnd()) <= distanceBetween(at, course.firstEnd());
    // An end already on a boundary is not moved by rounding: positions are
    // millimetres along a line and radians about an arc's centre.
    const double slack = course.isLine() ? equalTolerance : equalTolerance / course.curveRadius();
    const std::optional<double> beyond =
        nearestBeyond(course, crossingsWithEdges(m, edges, row), lastEnd, slack);
    if (!beyond) {
        playSound(s, Sound::refuse);
        ShowMessage(s, "No boundary in that direction - nothing extended.");
        return;
    }
    const double from = lastEnd ? 0 : -*beyond;
    const double to = lastEnd ? course.length() + *beyond : course.length();
    if (course.isLine()) {
        if (const auto line = course.lineRow(from, to)) {
            replaceEntity(m, edges, row, {*line}, 1);
        }
    } else if (const auto rows = course.arcRows(from, to)) {
        replaceEntity(m, edges, row, {(*rows)[0], (*rows)[1]}, 2);
    }
}
} // namespace

void extendEntities(Modify& m) {
    Edges edges;
    if (!chooseEdges(m, "boundary edges", edges)) {
        return;
    }
    pickTargets(m, edges, "EXTEND", modifyLocation::extend,
                "Pick near the end to extend. F2 ends the extend",
                [&](int row, PrecisePoint at) { extendAt(m, edges, row, at); });
    releaseEdges(m, edges);
}

} // namespace quelmar
