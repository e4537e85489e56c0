#include "commands/dxf/import_convert.h"

#include "commands/dxf/group_reader.h"
#include "commands/dxf/import_rows.h"
#include "library/library.h"
#include "state/stored_text.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {
constexpr int textLevel = 5;
constexpr int fitJustification = 5; // group 72: the text fits between its two points

struct TextGroups {
    EntityStyle style;
    int font = 1;
    double rotation = 0, oblique = 0, widthFactor = 1;
    int justification = 0;
    Point alignment; // (0, 0) when groups 11 and 21 are absent
};

void readTextGroups(ImportRun& run, TextGroups& g) {
    CarriedValues& v = run.carried;
    int code = 0;
    while (NextGroup(run, code)) {
        switch (code) {
        case 1:
            v.textString = run.value;
            break;
        case 10:
            v.textPoint.x = run.pointX(run.value);
            break;
        case 20:
            v.textPoint.y = run.pointY(run.value);
            break;
        case 11:
            g.alignment.x = run.pointX(run.value);
            break;
        case 21:
            g.alignment.y = run.pointY(run.value);
            break;
        case 40:
            v.textHeight = run.length(run.value);
            break;
        case 41:
            g.widthFactor = realNumber(run.value);
            break;
        case 50:
            g.rotation = realNumber(run.value);
            break;
        case 51:
            g.oblique = realNumber(run.value);
            break;
        case 72:
            g.justification = wholeNumber(run.value, 0, 255, -1);
            break;
        case 7:
            g.font = 1;
            break;
        default:
            ApplyStyleGroup(code, run.value, g.style);
            break;
        }
    }
}

// The length that byte 2 can count: trailing blanks removed, cut to 255.
int countedLength(std::string_view t) {
    const std::size_t last = t.find_last_not_of(' ');
    return last == std::string_view::npos
               ? 0
               : static_cast<int>(std::min<std::size_t>(last + 1, importLimit::textLength));
}

} // namespace

void ConvertText(ImportRun& run) {
    CommonBlock& c = run.s.common;
    TextGroups g;
    g.style.level = textLevel;
    readTextGroups(run, g);
    const CarriedValues& v = run.carried;
    const int n = countedLength(v.textString);
    if (n == 0) {
        return;
    }
    const int rows = textRowsOf(n);
    const int first = c.entityCount;
    // A text is kept whole or not at all: its rows after the second go past
    // NextRow, so they must not reach beyond the last row.
    if (first + rows - 1 > importLimit::lastRow) {
        ShowMessage(run.s, "Drawing to big!!. Rest Ignored.");
        return;
    }
    const double h = v.textHeight;
    const double x = v.textPoint.x, y = v.textPoint.y;
    // Group 41 scales the height to the width of a character, as every DXF
    // reader takes it.
    double w = characterWidthOf(h, g.widthFactor);
    if (g.justification == fitJustification && (g.alignment.x != 0 || g.alignment.y != 0)) {
        w = std::hypot(g.alignment.x - x, g.alignment.y - y) / n;
    }
    const TextLines lines = textLinesOf({{x, y}, h, w, g.rotation, g.oblique}, n, c.piValue);
    const real32 x2 = checkedReal(lines.end.x);
    const real32 y2 = checkedReal(lines.end.y);
    const double ux = lines.up.x, uy = lines.up.y;
    const StoredText stored{v.textPoint,
                            {x2, y2},
                            {checkedReal(x + ux), checkedReal(y + uy)},
                            {checkedReal(x2 + ux), checkedReal(y2 + uy)},
                            checkedReal(w),
                            v.textHeight,
                            std::string(v.textString.substr(0, static_cast<std::size_t>(n)))};
    writeStoredText(c.entities, first,
                    {entityClass::text, g.style.level, g.font, g.style.pen, 0, 0}, stored, rows);
    // The first two rows count as rows added, so the 6000-row limit of a part applies to them.
    NextRow(run);
    NextRow(run);
    c.entityCount = static_cast<int16>(first + rows);
}

} // namespace quelmar
