/*
 * Turns the counters of an import into the words and the bar of the status line. Both functions
 * work out their answer from their arguments alone; nothing is painted or kept here.
 */
#include "platform/window/progress_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quelmar {

namespace {
constexpr int widestBar = 240;
constexpr const char* stopHint = "  Esc stops the import";

std::string megabytes(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / 1e6);
    return text;
}
} // namespace

ProgressShown progressShownOf(const ImportProgress& p) {
    ProgressShown shown;
    // A file of no bytes counts as nothing done, which avoids dividing by zero.
    shown.done =
        p.fileBytes == 0
            ? 0
            : std::clamp(static_cast<double>(p.bytesRead) / static_cast<double>(p.fileBytes), 0.0,
                         1.0);
    // Rounded down, so 100% waits for the whole file: a share of 0.999 shows as 99%.
    const std::string share = std::to_string(static_cast<int>(std::floor(shown.done * 100))) +
                              "% (" + megabytes(p.bytesRead) + " of " + megabytes(p.fileBytes) +
                              " MB)";
    shown.text =
        p.stage == ImportProgress::Stage::scan
            ? "Scanning the DXF file: " + share
            : "Converting: " + share + ", parts written: " + std::to_string(p.partsWritten);
    shown.text += stopHint;
    return shown;
}

ProgressBarShape progressBarShape(const ScreenLayout& layout, double done) {
    const PixelRect& r = layout.statusLine;
    ProgressBarShape shape;
    const int inset = std::max(scaledPixels(2, layout.scale), r.h / 5);
    shape.bar = {r.x + scaledPixels(4, layout.scale), r.y + inset,
                 std::min(scaledPixels(widestBar, layout.scale), r.w / 4),
                 std::max(1, r.h - 2 * inset)};
    shape.filledWidth = static_cast<int>(std::lround(shape.bar.w * std::clamp(done, 0.0, 1.0)));
    return shape;
}

} // namespace quelmar
