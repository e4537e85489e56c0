/*
 * Turns one multiline text entity into text lines. The groups are first gathered into one
 * structure, because the content comes in pieces and the direction can be given in two ways; only
 * then is the direction settled and everything handed to AddMtextLines.
 */
#include "commands/dxf/import_convert.h"
#include "library/system_characters.h"

#include "commands/dxf/group_reader.h"
#include "library/library.h"

#include <cmath>

namespace quelmar {

namespace {
constexpr int textLevel = 5;
constexpr double standardHeight = 2.5; // of a text without group 40, in the file's units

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
    // Group 1 is held aside and appended after the loop, so it ends the content even if a group 3
    // follows it. A repeated group 1 replaces the earlier one, while each group 3 adds to the
    // content.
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
    // A direction vector wins over group 50, whichever came first: (0, 2) gives 90 degrees. A
    // vector of zero length has no direction, and atan2 would turn it into an angle of 0, so the
    // rotation is used instead.
    const double degrees = g.hasXAxis && (g.xAxis.x != 0 || g.xAxis.y != 0)
                               ? std::atan2(g.xAxis.y, g.xAxis.x) * 180 / pi
                               : g.rotation;
    AddMtextLines(run, g.style, g.content,
                  {g.insertion, degrees, g.height, g.spacingFactor, g.attachment, g.turnedOver});
}

} // namespace quelmar
