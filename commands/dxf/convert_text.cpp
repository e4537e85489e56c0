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
    bool invisible = false;    // an attribute whose group 70 has bit 1
    text value;                // an attribute's: it keeps nothing from the previous one
};
constexpr int invisibleFlag = 1;

// An attribute has its vertical justification in group 74 (its 73 is the
// length of its field) and its flags in group 70.
void readTextGroups(ImportRun& run, TextGroups& g, TextKind kind) {
    CarriedValues& v = run.carried;
    const bool attribute = kind == TextKind::attribute;
    const int verticalCode = attribute ? 74 : 73;
    int code = 0;
    while (NextGroup(run, code)) {
        switch (code) {
        case 1:
            putInSystemCharacters(attribute ? g.value : v.textString, run.value, run.textCodePage);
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
        case 70:
            g.invisible = attribute && (wholeNumber(run.value, 0, 255, 0) & invisibleFlag) != 0;
            break;
        case extrusionZCode:
            g.turnedOver = turnsOver(run.value);
            break;
        case 7:
            g.font = 1;
            break;
        default:
            if (code == verticalCode) {
                g.verticalJustification = wholeNumber(run.value, 0, 255, -1);
            } else {
                ApplyStyleGroup(code, run.value, g.style, run.layerLevels);
            }
            break;
        }
    }
}

// The justifications of groups 72 and 73 as other DXF readers take them: the
// text's box of n characters of width w and height h is moved along its own
// axes so that the alignment point (11, 21) is at the left, centre or right
// of its base line, middle or top. Aligned and fitted texts run from the
// insertion point to the alignment point. A justified text without an
// alignment point stands at its insertion point.
TextPlacement placeText(const ImportRun& run, const TextGroups& g, int n) {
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

void ConvertText(ImportRun& run, TextKind kind) {
    TextGroups g;
    g.style.level = textLevel;
    readTextGroups(run, g, kind);
    if (g.invisible) {
        return;
    }
    const text& characters = kind == TextKind::attribute ? g.value : run.carried.textString;
    const int n = CountedTextLength(characters);
    if (n == 0) {
        return;
    }
    AddText(run, g.style, g.font, placeText(run, g, n), g.oblique, g.turnedOver, characters);
}

} // namespace quelmar
