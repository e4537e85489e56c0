#include "commands/dxf/import_convert.h"

#include <cmath>

namespace quelmar {

namespace {
// Base lines are 5/3 of the height apart at the spacing factor 1, as other
// readers lay the lines out (1.667 as they round it).
constexpr double lineSpacing = 1.667;
} // namespace

void AddMtextLines(ImportRun& run, const EntityStyle& style, std::string_view content,
                   const MtextPlacement& at) {
    const double rho = at.degrees * run.s.common.piValue / 180;
    const double cosine = std::cos(rho), sine = std::sin(rho);
    const std::vector<text> lines = MtextLinesOf(content);
    // In the text's own plane and the file's units: each line is placed by
    // its own length in the column, the block of lines by its height.
    const double h = at.height, lead = lineSpacing * h * at.spacingFactor;
    const int row = (at.attachment - 1) / 3, column = (at.attachment - 1) % 3;
    const double block = h + lead * static_cast<double>(lines.size() - 1);
    const double firstBase = row == 0 ? -h : row == 1 ? block / 2 - h : block - h;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int n = CountedTextLength(lines[i]);
        const double along = -0.5 * column * n * h;
        const double up = firstBase - lead * static_cast<double>(i);
        const FilePoint start{at.point.x + along * cosine - up * sine,
                              at.point.y + along * sine + up * cosine};
        AddText(run, style, 1,
                {run.pointOf(start, at.turnedOver), at.degrees, h * run.scale, h * run.scale}, 0,
                at.turnedOver, lines[i]);
    }
}

} // namespace quelmar
