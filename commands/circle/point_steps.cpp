/*
 * Asks for the points of a circle or arc one by one and draws the rubber figure that follows the
 * pointer during the last of them. askPoints switches the figure on around getPoint, which works
 * through the frame's callbacks; drawRubber then builds the figure from the points already given
 * and the pointer. The figure is kept in the command state between calls, so that the same figure
 * can be drawn twice.
 */
#include "commands/circle/circle_command.h"

#include "frame/draw_entity.h"

#include <cmath>
#include <limits>

namespace quelmar {

namespace {
// Engine units of a millimetre value, or none beyond the engine range: a
// rubber figure too large to draw is left out, never a failure.
std::optional<int16> engineValue(const CommonBlock& c, double millimetres) {
    // With an engineScale of 10, 12.34 becomes 123, while 4000 would be 40000 and gives none. The
    // negated test below also turns a value that is not a number into none.
    const double v = std::nearbyint(millimetres * static_cast<double>(c.engineScale));
    if (!(std::fabs(v) <= std::numeric_limits<int16>::max())) {
        return std::nullopt;
    }
    return static_cast<int16>(v);
}

// The circle or arc of the points given and the pointer, in engine units.
EngineFigure figureAt(const CircleCommand& k, PrecisePoint pointer) {
    const CommonBlock& c = k.s.common;
    EngineFigure figure;
    std::optional<Arc> circle;
    PrecisePoint start, end;
    bool full = true;
    // The index is unchecked. It holds because askPoints sets a rubber kind only at the last step,
    // when all points but that one are in the list.
    const auto point = [&k](std::size_t i) { return precise(k.points[i]); };
    switch (k.rubber) {
    case RubberKind::none:
        return figure;
    case RubberKind::centreAndPoint:
        circle = Arc{point(0), distanceBetween(point(0), pointer), pointer, pointer};
        break;
    case RubberKind::diameter: {
        const PrecisePoint m{(point(0).x + pointer.x) / 2, (point(0).y + pointer.y) / 2};
        circle = Arc{m, distanceBetween(m, pointer), pointer, pointer};
        break;
    }
    case RubberKind::threePoints:
        circle = circleThrough(point(0), point(1), pointer);
        break;
    case RubberKind::arcThreePoints:
        circle = circleThrough(point(0), point(1), pointer);
        full = false;
        start = point(0);
        end = pointer;
        // The same turn test as in addArcThrough, so the rubber arc covers the part that will be
        // stored. On a right turn the ends change places to keep the arc counter-clockwise.
        if ((point(1).x - start.x) * (end.y - start.y) -
                (point(1).y - start.y) * (end.x - start.x) <
            0) {
            std::swap(start, end);
        }
        break;
    case RubberKind::arcCentre: {
        const double r = distanceBetween(point(0), point(1));
        circle = Arc{point(0), r, point(1), point(1)};
        full = false;
        start = point(1);
        // A pointer exactly on the centre makes the coordinates not a number; engineValue then
        // gives none and the figure is left out.
        end = onRadius(point(0), pointer, r);
        break;
    }
    }
    if (!circle || circle->radius < smallestRadius) {
        return figure;
    }
    const auto cx = engineValue(c, circle->centre.x), cy = engineValue(c, circle->centre.y);
    const auto r = engineValue(c, circle->radius);
    const auto x1 = engineValue(c, start.x), y1 = engineValue(c, start.y);
    const auto x2 = engineValue(c, end.x), y2 = engineValue(c, end.y);
    // A small radius can pass the test above and still round to 0 engine units, which is not drawn
    // either. One value out of range drops the whole figure.
    if (!cx || !cy || !r || *r == 0 || !x1 || !y1 || !x2 || !y2) {
        return figure;
    }
    return {true, full, *cx, *cy, *r, *x1, *y1, *x2, *y2};
}
} // namespace

void drawRubber(CircleCommand& k, bool shown) {
    Session& s = k.s;
    CommonBlock& c = s.common;
    // Only a call with shown false works out a new figure. With shown true the kept one is drawn
    // again with the same numbers, even if the pointer has moved since.
    if (!shown) {
        k.figure = figureAt(k, {static_cast<double>(c.engineX) / c.engineScale,
                                static_cast<double>(c.engineY) / c.engineScale});
    }
    if (!k.figure.shown) {
        return;
    }
    setCurrentPen(s);
    EngineFigure& f = k.figure;
    int16 scratch = 0;
    if (f.full) {
        s.engine.engineCall(c.selDrawCircle, f.cx, f.cy, f.radius, scratch);
        return;
    }
    // An arc takes two calls in this order: centre and radius first, then the two ends.
    s.engine.engineCall(c.selArcCentre, f.cx, f.cy, f.radius, scratch);
    s.engine.engineCall(c.selDrawArc, f.x1, f.y1, f.x2, f.y2);
}

bool askPoints(CircleCommand& k, std::span<const PointStep> steps, RubberKind rubber) {
    Session& s = k.s;
    CommonBlock& c = s.common;
    Frame& f = k.frame;
    // Points and radius of an earlier pass must go, since a typed radius left over would end the
    // first input at once.
    k.points.clear();
    k.typedRadius.reset();
    while (k.points.size() < steps.size()) {
        const std::size_t i = k.points.size();
        const bool last = i + 1 == steps.size();
        f.pastFirstStep = i > 0;
        showCommandPrompt(s, steps[i].prompt);
        setStep(s, steps[i].label, steps[i].location);
        k.rubber = last && i > 0 ? rubber : RubberKind::none;
        f.showRubber = k.rubber == RubberKind::none ? 0 : 1;
        getPoint(s, f);
        f.showRubber = 0;
        // Leaving and a typed radius both stop here before the cursor is taken as a point; the
        // caller tells them apart.
        if (f.leaveFlag != 0 || k.typedRadius) {
            return false;
        }
        // Stepping back drops the last point, so its step is asked again: at the third step two
        // points become one and the second is asked for. At the first step the same question
        // simply returns.
        if (f.stepBack != 0) {
            f.stepBack = 0;
            if (!k.points.empty()) {
                k.points.pop_back();
            }
            continue;
        }
        k.points.push_back({c.cursorX, c.cursorY});
        // The accepted point becomes the anchor and the last position for the next input.
        f.lastX = f.anchorX = c.cursorX;
        f.lastY = f.anchorY = c.cursorY;
    }
    return true;
}

} // namespace quelmar
