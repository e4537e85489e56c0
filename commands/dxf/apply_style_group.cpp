/*
 * Takes the groups that style an entity, 8 for the layer, 62 for the colour and 6 for the line
 * type, into an EntityStyle, and tells the caller whether the code was one of them. Groups act in
 * the order they come, so a 62 after the layer replaces a pen taken from the layer's name.
 */
#include "commands/dxf/import_run.h"
#include "state/line_types.h"

namespace quelmar {

namespace {
struct NamedNumber {
    std::string_view name;
    int number;
};

constexpr NamedNumber colourWords[] = {
    {"BLUE", 1},  {"GREEN", 2}, {"CYAN", 3}, {"RED", 4},    {"MAGENTA", 5},
    {"BROWN", 6}, {"WHITE", 7}, {"GRAY", 1}, {"YELLOW", 6},
};

constexpr int lastLevel = 15, lastPen = 8;

template <std::size_t n>
int numberOfName(const NamedNumber (&table)[n], std::string_view name, int otherwise) {
    for (const NamedNumber& entry : table) {
        if (entry.name == name) {
            return entry.number;
        }
    }
    return otherwise;
}
} // namespace

bool ApplyStyleGroup(int code, std::string_view value, EntityStyle& style) {
    switch (code) {
    case 8:
        style.level = wholeNumber(value, 1, lastLevel, 1);
        // Most layers are numbers: only a name can be a colour word.
        if (!value.empty() && value[0] >= 'A') {
            // The match is exact: "RED" gives pen 4, while "red" or "RED1" keeps the pen already
            // set.
            style.pen = numberOfName(colourWords, value, style.pen);
        }
        return true;
    case 62:
        style.pen = wholeNumber(value, 1, lastPen, 1);
        return true;
    case 6:
        style.lineType = lineTypeOfName(value);
        return true;
    default:
        return false;
    }
}

} // namespace quelmar
