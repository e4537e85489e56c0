#include "commands/dxf/import_convert.h"

#include "commands/dxf/group_reader.h"
#include "commands/dxf/import_rows.h"
#include "library/library.h"
#include "library/system_characters.h"
#include "state/stored_text.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {
constexpr int textLevel = 5;
// Group 72, the horizontal justification.
namespace horizontal {
constexpr int centre = 1;
constexpr int right = 2;
constexpr int aligned = 3; // between its two points, the height scaled with the width
constexpr int middle = 4;  // centred both ways at the alignment point
constexpr int fit = 5;     // between its two points, the height kept
} // namespace horizontal
// Group 73, the vertical justification; bottom (1) is the base line, since
// the characters have no descenders.
namespace vertical {
constexpr int middle = 2;
constexpr int top = 3;
} // namespace vertical

struct TextGroups {
    EntityStyle style;
    int font = 1;
    double rotation = 0, oblique = 0, widthFactor = 1;
    int justification = 0, verticalJustification = 0;
    FilePoint alignment;
    bool hasAlignment = false; // group 11 or 21 was read
    bool turnedOver = false;   // group 230 was negative
};

void readTextGroups(ImportRun& run, TextGroups& g) {
    CarriedValues& v = run.carried;
    int code = 0;
    while (NextGroup(run, code)) {
        switch (code) {
        case 1:
            v.textString = textInSystemCharacters(run.value, run.textCodePage);
            break;
        case 10:
            v.textPoint.x = realNumber(run.value);
            break;
        case 20:
            v.textPoint.y = realNumber(run.value);
            break;
        case 11:
            g.alignment.x = realNumber(run.value);
            g.hasAlignment = true;
            break;
        case 21:
            g.alignment.y = realNumber(run.value);
            g.hasAlignment = true;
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
        case 73:
            g.verticalJustification = wholeNumber(run.value, 0, 255, -1);
            break;
        case extrusionZCode:
            g.turnedOver = turnsOver(run.value);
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

// Where the base line starts, in the drawing, with the text's rotation (in
// its own plane) and the height and width of a character.
struct Placement {
    Point start;
    double rotation = 0, height = 0, width = 0;
};

// The justifications of groups 72 and 73 as other DXF readers take them: the
// text's box of n characters of width w and height h is moved along its own
// axes so that the alignment point (11, 21) is at the left, centre or right
// of its base line, middle or top. Aligned and fitted texts run from the
// insertion point to the alignment point. A justified text without an
// alignment point stands at its insertion point.
Placement placeText(const ImportRun& run, const TextGroups& g, int n) {
    const CarriedValues& v = run.carried;
    const double h = v.textHeight;
    // Group 41 scales the height to the width of a character, as every DXF
    // reader takes it.
    const double w = characterWidthOf(h, g.widthFactor);
    const int hj = g.justification, vj = g.verticalJustification;
    const bool between = hj == horizontal::aligned || hj == horizontal::fit;
    if (!g.hasAlignment || (hj <= 0 && vj <= 0)) {
        return {run.pointOf(v.textPoint, g.turnedOver), g.rotation, h, w};
    }
    if (between) {
        // In the text's own plane, before it is turned over.
        const double dx = (g.alignment.x - v.textPoint.x) * run.scale;
        const double dy = (g.alignment.y - v.textPoint.y) * run.scale;
        const double length = std::hypot(dx, dy);
        if (length == 0) {
            return {run.pointOf(v.textPoint, g.turnedOver), g.rotation, h, w};
        }
        const double fitted = length / n;
        const double degrees = std::atan2(dy, dx) * 180 / run.s.common.piValue;
        return {run.pointOf(v.textPoint, g.turnedOver), degrees,
                hj == horizontal::aligned && w > 0 ? h * fitted / w : h, fitted};
    }
    const double along = hj == horizontal::centre || hj == horizontal::middle ? 0.5
                         : hj == horizontal::right                            ? 1.0
                                                                              : 0.0;
    const double up = hj == horizontal::middle ? 0.5
                      : vj == vertical::middle ? 0.5
                      : vj == vertical::top    ? 1.0
                                               : 0.0;
    const double rho = g.rotation * run.s.common.piValue / 180.0;
    const double length = n * w;
    const double dx = -along * length * std::cos(rho) + up * h * std::sin(rho);
    const double dy = -along * length * std::sin(rho) - up * h * std::cos(rho);
    const Point anchor = run.pointOf(g.alignment, g.turnedOver);
    const double turn = g.turnedOver ? -1 : 1;
    return {{checkedReal(anchor.x + turn * dx), checkedReal(anchor.y + dy)}, g.rotation, h, w};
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
    const Placement at = placeText(run, g, n);
    TextLines lines =
        textLinesOf({precise(at.start), at.height, at.width, at.rotation, g.oblique}, n, c.piValue);
    // A turned-over plane runs x the other way from the start.
    if (g.turnedOver) {
        lines.end.x = 2.0 * at.start.x - lines.end.x;
        lines.up.x = -lines.up.x;
    }
    const double x = at.start.x, y = at.start.y, h = at.height, w = at.width;
    const real32 x2 = checkedReal(lines.end.x);
    const real32 y2 = checkedReal(lines.end.y);
    const double ux = lines.up.x, uy = lines.up.y;
    const StoredText stored{at.start,
                            {x2, y2},
                            {checkedReal(x + ux), checkedReal(y + uy)},
                            {checkedReal(x2 + ux), checkedReal(y2 + uy)},
                            checkedReal(w),
                            checkedReal(h),
                            std::string(v.textString.substr(0, static_cast<std::size_t>(n)))};
    writeStoredText(c.entities, first,
                    {entityClass::text, g.style.level, g.font, g.style.pen, 0, 0}, stored, rows);
    // The first two rows count as rows added, so the 6000-row limit of a part applies to them.
    NextRow(run);
    NextRow(run);
    c.entityCount = static_cast<int16>(first + rows);
}

} // namespace quelmar
