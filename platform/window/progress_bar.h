#pragma once
// The progress of a long import on the status line: a bar of the share of the
// file read in the stage under way, and beside it what the stage is, how far
// it has come, the parts written so far and how to stop it.

#include "library/session.h"
#include "platform/window/pen_style.h"
#include "platform/window/screen_layout.h"

#include <string>

namespace quelmar {

inline constexpr Rgb progressTrough{0.24, 0.26, 0.31};
inline constexpr Rgb progressFill{0.33, 0.71, 0.36};

struct ProgressShown {
    double done = 0; // the share of the stage done, 0 to 1
    std::string text;
};

// "Scanning the DXF file: 45% (40.1 of 89.0 MB)  Esc stops the import", and in
// the conversion "Converting: 60% (53.4 of 89.0 MB), parts written: 3  Esc
// stops the import".
ProgressShown progressShownOf(const ImportProgress& progress);

// The bar at the left of the status line, and how much of it is filled; its
// size and edges follow the interface scale, its width no more than a quarter
// of the line.
struct ProgressBarShape {
    PixelRect bar;
    int filledWidth = 0;
};
ProgressBarShape progressBarShape(const ScreenLayout& layout, double done);

} // namespace quelmar
