#include "geometry/curve_flattening.h"

#include <cmath>
#include <numbers>

namespace quelmar {

// The ellipse is the image of the circle of the major radius squeezed along
// the minor axis; the squeeze brings no point further from a chord, so the
// circle's chord count holds for the ellipse.
std::vector<PrecisePoint> FlattenEllipse(const EllipseCurve& e, double tolerance) {
    constexpr double fullTurn = 2 * std::numbers::pi;
    // Ends that meet, to the rounding of the file's numbers, make the whole
    // ellipse: files write 0 to 2 pi, and pi to 3 pi, for it.
    constexpr double meeting = 1e-9;
    double sweep = std::fmod(e.end - e.start, fullTurn);
    sweep = sweep < 0 ? sweep + fullTurn : sweep;
    if (sweep < meeting || sweep > fullTurn - meeting) {
        sweep = fullTurn;
    }
    const double a = std::hypot(e.major.x, e.major.y);
    const double b = a * e.ratio;
    const int chords = ChordsWithin(a, sweep, tolerance);
    std::vector<PrecisePoint> points;
    points.reserve(static_cast<std::size_t>(chords) + 1);
    for (int i = 0; i <= chords; ++i) {
        const double t = e.start + sweep * i / chords;
        const double c = std::cos(t), s = std::sin(t);
        points.push_back({e.centre.x + c * e.major.x + s * b * e.minorDirection.x,
                          e.centre.y + c * e.major.y + s * b * e.minorDirection.y});
    }
    return points;
}

} // namespace quelmar
