/*
 * Finds a layer name in a fixed table of colour words and gives its number, or the caller's own
 * value when the name is not there.
 */
#include "commands/dxf/entity_style.h"

namespace quelmar {

namespace {
struct NamedNumber {
    std::string_view name;
    int number;
};

// GRAY shares 1 with BLUE, and YELLOW shares 6 with BROWN.
constexpr NamedNumber colourWords[] = {
    {"BLUE", 1},  {"GREEN", 2}, {"CYAN", 3}, {"RED", 4},    {"MAGENTA", 5},
    {"BROWN", 6}, {"WHITE", 7}, {"GRAY", 1}, {"YELLOW", 6},
};
} // namespace

int ColourOfLayerName(std::string_view name, int otherwise) {
    for (const NamedNumber& entry : colourWords) {
        // The whole name must match, in capitals: "Red" and "RED1" give otherwise.
        if (entry.name == name) {
            return entry.number;
        }
    }
    return otherwise;
}

} // namespace quelmar
