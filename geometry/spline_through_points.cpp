/*
 * Fits a spline through a list of points, so that the curve passes through each at a parameter
 * proportional to the distance travelled along the chords. The parameters give the knots,
 * parameters and knots give one row of basis values for each point, and the linear system of those
 * rows gives the control points. The knots must be complete before basisAt is called, because it
 * takes its spans from them.
 */
#include "geometry/curve_flattening.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace quelmar {

namespace {
// The basis functions of the given degree at u, by the Cox-de Boor
// recursion: one value for each control point.
std::vector<double> basisAt(const std::vector<double>& t, std::size_t count, std::size_t p,
                            double u) {
    std::vector<double> n(t.size() - 1, 0.0);
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        // The spans are half-open, so at the final knot none would hold u and the row would be all
        // zeros; the last non-empty span is therefore closed there.
        const bool last = i == count - 1 && u == t[count];
        n[i] = (t[i] <= u && u < t[i + 1]) || (last && t[i] < t[i + 1]) ? 1 : 0;
    }
    for (std::size_t d = 1; d <= p; ++d) {
        for (std::size_t i = 0; i + d + 1 < t.size(); ++i) {
            const double left = t[i + d] - t[i], right = t[i + d + 1] - t[i + 1];
            // Ascending i lets the row be updated in place: n[i + 1] still holds the value of the
            // degree below. A term over a zero-width knot span counts as 0, which avoids dividing
            // by zero at repeated knots.
            n[i] = (left == 0 ? 0 : (u - t[i]) / left * n[i]) +
                   (right == 0 ? 0 : (t[i + d + 1] - u) / right * n[i + 1]);
        }
    }
    n.resize(count);
    return n;
}
} // namespace

SplineCurve SplineThroughPoints(const std::vector<PrecisePoint>& points, int degree) {
    const std::size_t count = points.size();
    SplineCurve spline;
    if (count < 2) {
        return spline;
    }
    // A degree needs one point more than itself: three points asked for degree 3 get degree 2.
    const std::size_t p = std::min(static_cast<std::size_t>(std::max(degree, 1)), count - 1);
    spline.degree = static_cast<int>(p);
    std::vector<double> u(count, 0.0);
    double total = 0;
    for (std::size_t k = 1; k < count; ++k) {
        total += std::hypot(points[k].x - points[k - 1].x, points[k].y - points[k - 1].y);
        u[k] = total;
    }
    for (double& value : u) {
        value = total == 0 ? 0 : value / total;
    }
    u.back() = 1;
    std::vector<double>& t = spline.knots;
    t.assign(p + 1, 0.0);
    // Each inner knot is the mean of p successive parameters. Five evenly spaced points at degree
    // 3 have one, (0.25 + 0.5 + 0.75) / 3 = 0.5, making 4 + 1 + 4 = 9 knots.
    for (std::size_t j = 1; j + p < count; ++j) {
        double sum = 0;
        for (std::size_t i = j; i < j + p; ++i) {
            sum += u[i];
        }
        t.push_back(sum / static_cast<double>(p));
    }
    t.insert(t.end(), p + 1, 1.0);
    // The control points solve N P = Q. N is banded (p + 1 wide) and totally
    // positive, so elimination needs no pivots and stays within the band.
    std::vector<std::vector<double>> a(count);
    std::vector<PrecisePoint> q = points;
    for (std::size_t k = 0; k < count; ++k) {
        a[k] = basisAt(t, count, p, u[k]);
    }
    for (std::size_t c = 0; c < count; ++c) {
        // Repeated points can make two rows equal and leave a zero pivot, as three points all in
        // one place do; the caller then gets a default curve.
        if (a[c][c] == 0) {
            return {};
        }
        const std::size_t bandEnd = std::min(count, c + p + 1);
        for (std::size_t r = c + 1; r < bandEnd; ++r) {
            const double f = a[r][c] / a[c][c];
            for (std::size_t k = c; k < bandEnd; ++k) {
                a[r][k] -= f * a[c][k];
            }
            q[r] = {q[r].x - f * q[c].x, q[r].y - f * q[c].y};
        }
    }
    spline.controlPoints.assign(count, {});
    for (std::size_t c = count; c-- > 0;) {
        PrecisePoint sum = q[c];
        for (std::size_t k = c + 1; k < std::min(count, c + p + 1); ++k) {
            sum = {sum.x - a[c][k] * spline.controlPoints[k].x,
                   sum.y - a[c][k] * spline.controlPoints[k].y};
        }
        spline.controlPoints[c] = {sum.x / a[c][c], sum.y / a[c][c]};
    }
    return spline;
}

} // namespace quelmar
