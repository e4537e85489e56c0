#include "geometry/curve_flattening.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace quelmar {

namespace {
// A control point with its weight: x and y multiplied by w.
struct Weighted {
    double x = 0, y = 0, w = 1;
};

class Evaluator {
public:
    explicit Evaluator(const SplineCurve& s)
        : spline(s), points(static_cast<std::size_t>(s.degree) + 1) {}

    // De Boor's algorithm on the weighted points of the span that holds u.
    PrecisePoint at(double u, std::size_t span) {
        const auto p = static_cast<std::size_t>(spline.degree);
        const std::vector<double>& t = spline.knots;
        const bool rational = spline.weights.size() == spline.controlPoints.size();
        for (std::size_t j = 0; j <= p; ++j) {
            const std::size_t k = span - p + j;
            const double w = rational ? spline.weights[k] : 1;
            points[j] = {spline.controlPoints[k].x * w, spline.controlPoints[k].y * w, w};
        }
        for (std::size_t r = 1; r <= p; ++r) {
            for (std::size_t j = p; j >= r; --j) {
                const std::size_t k = span - p + j;
                const double width = t[k + p + 1 - r] - t[k];
                const double alpha = width == 0 ? 0 : (u - t[k]) / width;
                Weighted& q = points[j];
                const Weighted& before = points[j - 1];
                q = {(1 - alpha) * before.x + alpha * q.x, (1 - alpha) * before.y + alpha * q.y,
                     (1 - alpha) * before.w + alpha * q.w};
            }
        }
        const Weighted& q = points[p];
        return {q.x / q.w, q.y / q.w};
    }

private:
    const SplineCurve& spline;
    std::vector<Weighted> points;
};

double distanceToChord(PrecisePoint p, PrecisePoint a, PrecisePoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (length == 0) {
        return std::hypot(p.x - a.x, p.y - a.y);
    }
    const double along =
        std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (length * length), 0.0, 1.0);
    return std::hypot(p.x - a.x - along * dx, p.y - a.y - along * dy);
}

// The piece from u0 to u1 (whose end points are a and b) is split in half
// until the curve at its quarters and middle lies within the tolerance of
// its chord; the points after a go into `out`.
void subdivide(Evaluator& curve, std::size_t span, double u0, double u1, PrecisePoint a,
               PrecisePoint b, double tolerance, int depth, std::vector<PrecisePoint>& out) {
    constexpr int deepest = 16;
    const double middle = (u0 + u1) / 2;
    const PrecisePoint m = curve.at(middle, span);
    bool within = true;
    for (const double u : std::array{(3 * u0 + u1) / 4, middle, (u0 + 3 * u1) / 4}) {
        within = within && distanceToChord(u == middle ? m : curve.at(u, span), a, b) <= tolerance;
    }
    if (within || depth == deepest) {
        out.push_back(b);
        return;
    }
    subdivide(curve, span, u0, middle, a, m, tolerance, depth + 1, out);
    subdivide(curve, span, middle, u1, m, b, tolerance, depth + 1, out);
}
} // namespace

std::vector<PrecisePoint> FlattenSpline(const SplineCurve& spline, double tolerance) {
    const std::size_t n = spline.controlPoints.size();
    if (spline.degree < 1 || n <= static_cast<std::size_t>(spline.degree) ||
        spline.knots.size() != n + static_cast<std::size_t>(spline.degree) + 1) {
        return {};
    }
    Evaluator curve(spline);
    const std::vector<double>& t = spline.knots;
    const auto p = static_cast<std::size_t>(spline.degree);
    std::vector<PrecisePoint> points;
    // Each span is cut in four first, so that a bend whose middle falls on
    // its chord is still found.
    constexpr int firstPieces = 4;
    for (std::size_t span = p; span < n; ++span) {
        const double u0 = t[span], u1 = t[span + 1];
        if (u1 <= u0) {
            continue;
        }
        PrecisePoint a = curve.at(u0, span);
        if (points.empty()) {
            points.push_back(a);
        }
        for (int i = 1; i <= firstPieces; ++i) {
            const double from = u0 + (u1 - u0) * (i - 1) / firstPieces;
            const double to = i == firstPieces ? u1 : u0 + (u1 - u0) * i / firstPieces;
            const PrecisePoint b = curve.at(to, span);
            subdivide(curve, span, from, to, a, b, tolerance, 0, points);
            a = b;
        }
    }
    return points;
}

} // namespace quelmar
