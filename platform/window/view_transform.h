#pragma once
// Where engine units land on a surface: the visible window fitted into the
// surface with one scale for both axes and centred, y pointing up.

#include "state/engine_types.h"

#include <algorithm>

namespace quelmar {

struct ViewTransform {
    EngineWindow window{0, 0, 1, 1};
    int width = 1, height = 1; // surface pixels
    // Less than half a pixel: where a pan moved the picture by whole pixels,
    // the window's true place on the surface is this far off it.
    double offsetX = 0, offsetY = 0;
    bool operator==(const ViewTransform&) const = default;

    double scale() const {
        const double w = std::max(1, window.xMax - window.xMin);
        const double h = std::max(1, window.yMax - window.yMin);
        return std::min(width / w, height / h);
    }
    double centreX() const { return (static_cast<double>(window.xMin) + window.xMax) / 2; }
    double centreY() const { return (static_cast<double>(window.yMin) + window.yMax) / 2; }
    double deviceX(double x) const { return width / 2.0 + offsetX + (x - centreX()) * scale(); }
    double deviceY(double y) const { return height / 2.0 + offsetY - (y - centreY()) * scale(); }
    double engineX(double px) const { return centreX() + (px - offsetX - width / 2.0) / scale(); }
    double engineY(double py) const { return centreY() - (py - offsetY - height / 2.0) / scale(); }
};

} // namespace quelmar
