/*
 * Answers each question about a line type from one constant table, in which a type stands at its
 * number less 1. The lookups by number go through entryOf, which turns an unknown number into the
 * solid line, so none can index past the table. The search by name walks the same entries and
 * compares exactly, upper case included.
 */
#include "state/line_types.h"

#include <array>

namespace quelmar {

namespace {
// A pattern of at most three dashes and three gaps.
struct LineTypeEntry {
    std::string_view name;
    std::string_view description;
    // How many of the six dashes count. The unused ones are 0, which could not be told from a dot
    // without this.
    std::size_t lengths;
    std::array<double, 6> dashes;
};

constexpr std::array<LineTypeEntry, lastLineType> lineTypes{{
    {"CONTINUOUS", "Solid line", 0, {}},
    {"DOT", "Dot . . . . . . . .", 2, {0, 1.5}},
    {"HIDDEN", "Hidden __ __ __ __", 2, {3, 1.5}},
    {"DASHED", "Dashed ____ ____ ____", 2, {6, 2}},
    {"BORDER", "Border ____ ____ . ____ ____ .", 6, {6, 2, 6, 2, 0, 2}},
    {"CENTER", "Center ________ __ ________ __", 4, {12, 2, 3, 2}},
    {"DASHDOT", "Dash dot ____ . ____ .", 4, {6, 2, 0, 2}},
    {"DIVIDE", "Divide ____ . . ____ . .", 6, {6, 2, 0, 2, 0, 2}},
}};

const LineTypeEntry& entryOf(int lineType) {
    const bool known = lineType >= solidLineType && lineType <= lastLineType;
    return lineTypes[static_cast<std::size_t>(known ? lineType - 1 : 0)];
}
} // namespace

std::string_view lineTypeName(int lineType) {
    return entryOf(lineType).name;
}

int lineTypeOfName(std::string_view name) {
    // CONTINUOUS is no name the import knows: like any other it gives 1.
    for (int type = solidLineType + 1; type <= lastLineType; ++type) {
        if (entryOf(type).name == name) {
            return type;
        }
    }
    return solidLineType;
}

std::string_view lineTypeDescription(int lineType) {
    return entryOf(lineType).description;
}

std::span<const double> lineTypeDashes(int lineType) {
    const LineTypeEntry& entry = entryOf(lineType);
    // The span points into the constant table, so it stays valid for the whole run.
    return std::span(entry.dashes).first(entry.lengths);
}

} // namespace quelmar
