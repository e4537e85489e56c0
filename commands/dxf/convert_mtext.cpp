#include "commands/dxf/import_convert.h"
#include "library/system_characters.h"

#include "commands/dxf/group_reader.h"
#include "library/library.h"

#include <cmath>

namespace quelmar {

namespace {
constexpr int textLevel = 5;
constexpr double standardHeight = 2.5; // of a text without group 40, in the file's units
// Base lines are 5/3 of the height apart at the spacing factor 1, as other
// readers lay the lines out (1.667 as they round it).
constexpr double lineSpacing = 1.667;

struct MtextGroups {
    EntityStyle style;
    text content; // groups 3 in their order, then group 1
    FilePoint insertion;
    double height = standardHeight, spacingFactor = 1, rotation = 0;
    FilePoint xAxis;
    bool hasXAxis = false; // group 11 or 21 was read: it gives the direction
    int attachment = 1;    // group 71: 1 to 9, top, middle, bottom by left, centre, right
    bool turnedOver = false;
};

void readMtextGroups(ImportRun& run, MtextGroups& g) {
    text last;
    int code = 0;
    while (NextGroup(run, code)) {
        switch (code) {
        case 1:
            last = textInSystemCharacters(run.value, run.textCodePage);
            break;
        case 3:
            g.content += textInSystemCharacters(run.value, run.textCodePage);
            break;
        case 10:
            g.insertion.x = realNumber(run.value);
            break;
        case 20:
            g.insertion.y = realNumber(run.value);
            break;
        case 11:
            g.xAxis.x = realNumber(run.value);
            g.hasXAxis = true;
            break;
        case 21:
            g.xAxis.y = realNumber(run.value);
            g.hasXAxis = true;
            break;
        case 40:
            g.height = realNumber(run.value);
            break;
        case 44:
            g.spacingFactor = realNumber(run.value);
            break;
        case 50:
            g.rotation = realNumber(run.value);
            break;
        case 71:
            g.attachment = wholeNumber(run.value, 1, 9, 1);
            break;
        case extrusionZCode:
            g.turnedOver = turnsOver(run.value);
            break;
        default:
            ApplyStyleGroup(code, run.value, g.style, run.layerLevels);
            break;
        }
    }
    g.content += last;
}
} // namespace

void ConvertMtext(ImportRun& run) {
    MtextGroups g;
    g.style.level = textLevel;
    readMtextGroups(run, g);
    const double pi = run.s.common.piValue;
    const double degrees = g.hasXAxis && (g.xAxis.x != 0 || g.xAxis.y != 0)
                               ? std::atan2(g.xAxis.y, g.xAxis.x) * 180 / pi
                               : g.rotation;
    const double rho = degrees * pi / 180;
    const double cosine = std::cos(rho), sine = std::sin(rho);
    const std::vector<text> lines = MtextLinesOf(g.content);
    // In the text's own plane and the file's units: each line is placed by
    // its own length in the column, the block of lines by its height.
    const double h = g.height, lead = lineSpacing * h * g.spacingFactor;
    const int row = (g.attachment - 1) / 3, column = (g.attachment - 1) % 3;
    const double block = h + lead * static_cast<double>(lines.size() - 1);
    const double firstBase = row == 0 ? -h : row == 1 ? block / 2 - h : block - h;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int n = CountedTextLength(lines[i]);
        const double along = -0.5 * column * n * h;
        const double up = firstBase - lead * static_cast<double>(i);
        const FilePoint start{g.insertion.x + along * cosine - up * sine,
                              g.insertion.y + along * sine + up * cosine};
        AddText(run, g.style, 1,
                {run.pointOf(start, g.turnedOver), degrees, h * run.scale, h * run.scale}, 0,
                g.turnedOver, lines[i]);
    }
}

} // namespace quelmar
