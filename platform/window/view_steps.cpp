/*
 * Computes the windows that the sheet, the digit keys and the wheel lead to, without drawing
 * anything. Sides are worked out as doubles and pass through withinEngineRange, which shifts or
 * shrinks each axis separately and then rounds it to engine units. Only WheelZoom keeps state: a
 * stack of its steps, from which an opposite step restores the earlier window without rounding
 * drift.
 */
#include "platform/window/view_steps.h"

#include "state/point.h"
#include "state/window_of_digit_key.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {
// No window gets narrower or lower than this many engine units.
constexpr int smallestSide = 64;
constexpr double sheetMargin = 1.0 / 40;
constexpr std::size_t rememberedSteps = 64;

// One axis: [low, high] moved back into the range, no longer than the range.
void holdAxis(double& low, double& high) {
    const double range = static_cast<double>(engineHigh) - engineLow;
    if (high - low >= range) {
        low = engineLow;
        high = engineHigh;
        return;
    }
    if (low < engineLow) {
        // high moves first, while low still holds the old side: an axis that starts 10 below the
        // range shifts up by 10 and keeps its length.
        high += engineLow - low;
        low = engineLow;
    }
    if (high > engineHigh) {
        low -= high - engineHigh;
        high = engineHigh;
    }
}

int16 rounded(double v) {
    // Clamped while still a long, so that narrowing to int16 cannot overflow.
    return static_cast<int16>(
        std::clamp(std::lround(v), static_cast<long>(engineLow), static_cast<long>(engineHigh)));
}

bool tooSmall(const EngineWindow& w) {
    return w.xMax - w.xMin < smallestSide || w.yMax - w.yMin < smallestSide;
}
} // namespace

EngineWindow withinEngineRange(double xMin, double yMin, double xMax, double yMax) {
    holdAxis(xMin, xMax);
    holdAxis(yMin, yMax);
    return {rounded(xMin), rounded(yMin), rounded(xMax), rounded(yMax)};
}

EngineWindow sheetWindow(const CommonBlock& c) {
    const double scale = c.engineScale;
    return withinEngineRange(c.sheetMinX * scale, c.sheetMinY * scale, c.sheetMaxX * scale,
                             c.sheetMaxY * scale);
}

EngineWindow wholeSheetWindow(const CommonBlock& c) {
    const double scale = c.engineScale;
    const double marginX = (c.sheetMaxX - c.sheetMinX) * sheetMargin;
    const double marginY = (c.sheetMaxY - c.sheetMinY) * sheetMargin;
    return withinEngineRange((c.sheetMinX - marginX) * scale, (c.sheetMinY - marginY) * scale,
                             (c.sheetMaxX + marginX) * scale, (c.sheetMaxY + marginY) * scale);
}

bool hostWindowOfDigitKey(char digit, EngineWindow& w) {
    const auto change = windowChangeOfDigitKey(digit, w.xMax - w.xMin, w.yMax - w.yMin);
    if (!change) {
        return false;
    }
    const EngineWindow moved = withinEngineRange(w.xMin + change->xMin, w.yMin + change->yMin,
                                                 w.xMax + change->xMax, w.yMax + change->yMax);
    // A result that is too small leaves w alone, yet the function returns true, because the key
    // was one that moves the view.
    if (!tooSmall(moved)) {
        w = moved;
    }
    return true;
}

std::optional<EngineWindow> WheelZoom::step(EngineWindow current, double x, double y, bool in) {
    // Takes back the last step only if the view is still the one it produced; the pointer's
    // position plays no part then.
    if (!steps.empty() && steps.back().after == current && steps.back().in != in) {
        const EngineWindow before = steps.back().before;
        steps.pop_back();
        return before;
    }
    if (!steps.empty() && !(steps.back().after == current)) {
        steps.clear(); // the view was changed some other way since
    }
    const double factor = in ? 1 / std::sqrt(2.0) : std::sqrt(2.0);
    const auto about = [factor](double centre, double side) {
        // The centre has distance 0 and stays put; on a step in about 100, a side at 300 moves to
        // about 241.
        return centre + (side - centre) * factor;
    };
    const EngineWindow next = withinEngineRange(about(x, current.xMin), about(y, current.yMin),
                                                about(x, current.xMax), about(y, current.yMax));
    // The two are equal when, for example, the window already fills the range and a step out is
    // held to it.
    if (next == current || tooSmall(next)) {
        return std::nullopt;
    }
    if (steps.size() == rememberedSteps) {
        // The oldest step goes, so the most recent 64 can still be taken back.
        steps.erase(steps.begin());
    }
    steps.push_back({current, next, in});
    return next;
}

} // namespace quelmar
