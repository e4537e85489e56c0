/*
 * Pen numbers, line types and text colour numbers become colours and dash lengths by lookup in
 * constant tables. Screen and paper colours of a pen share one row and one fallback, so both treat
 * an odd pen number alike. Screen dashes come from the arrays here, paper dashes from
 * lineTypeDashes.
 */
#include "platform/window/pen_style.h"

#include "state/line_types.h"

#include <array>

namespace quelmar {

namespace {
// Each pen on the dark screen and on white paper.
struct PenColours {
    Rgb screen, paper;
};

// Row n - 1 belongs to pen n, so the order of rows is fixed by the pen numbers.
constexpr std::array<PenColours, 8> pens{{
    {{0.93, 0.93, 0.93}, {0.00, 0.00, 0.00}},
    {{0.97, 0.27, 0.27}, {0.70, 0.00, 0.00}},
    {{0.30, 0.86, 0.35}, {0.00, 0.45, 0.00}},
    {{0.36, 0.56, 1.00}, {0.00, 0.00, 0.70}},
    {{0.97, 0.90, 0.22}, {0.55, 0.45, 0.00}},
    {{0.92, 0.38, 0.92}, {0.55, 0.00, 0.55}},
    {{0.25, 0.90, 0.92}, {0.00, 0.42, 0.48}},
    {{1.00, 0.60, 0.15}, {0.55, 0.27, 0.00}},
}};

const PenColours& coloursOf(int16 pen) {
    // Pen 8 reads row 7; pens 0, 9 and -3 all read row 0.
    return pens[static_cast<std::size_t>(pen >= 1 && pen <= 8 ? pen - 1 : 0)];
}

constexpr std::array<double, 2> dotted{1.5, 3};
constexpr std::array<double, 2> hidden{6, 4};
constexpr std::array<double, 2> dashed{14, 6};
constexpr std::array<double, 6> border{14, 4, 14, 4, 2, 4};
constexpr std::array<double, 4> centre{24, 4, 6, 4};
constexpr std::array<double, 4> dashDot{14, 4, 2, 4};
constexpr std::array<double, 6> divide{14, 4, 2, 4, 2, 4};

constexpr std::array<Rgb, 16> textColours{{
    {0.00, 0.00, 0.00},
    {0.00, 0.00, 0.67},
    {0.00, 0.67, 0.00},
    {0.00, 0.67, 0.67},
    {0.67, 0.00, 0.00},
    {0.67, 0.00, 0.67},
    {0.67, 0.33, 0.00},
    {0.67, 0.67, 0.67},
    {0.33, 0.33, 0.33},
    {0.33, 0.33, 1.00},
    {0.33, 1.00, 0.33},
    {0.33, 1.00, 1.00},
    {1.00, 0.33, 0.33},
    {1.00, 0.33, 1.00},
    {1.00, 1.00, 0.33},
    {1.00, 1.00, 1.00},
}};
} // namespace

Rgb penColour(int16 pen) {
    return coloursOf(pen).screen;
}

Rgb paperPenColour(int16 pen) {
    return coloursOf(pen).paper;
}

// Takes a pen it ignores, so that it can stand in for paperPenColour where a plot chooses its
// colours.
Rgb blackPenColour(int16) {
    return coloursOf(1).paper;
}

std::span<const double> paperDashPattern(int16 lineType) {
    return lineTypeDashes(lineType);
}

std::span<const double> dashPattern(int16 lineType) {
    // The spans point into constants that live as long as the program, so a caller may keep them.
    switch (lineType) {
    case 2:
        return dotted;
    case 3:
        return hidden;
    case 4:
        return dashed;
    case 5:
        return border;
    case 6:
        return centre;
    case 7:
        return dashDot;
    case 8:
        return divide;
    default:
        return {};
    }
}

Rgb textColour(int16 colour) {
    // The low four bits pick the row: 16 gives 0, 17 gives 1 and -1 gives 15, so the index stays
    // within the table.
    return textColours[static_cast<std::size_t>(colour & 15)];
}

} // namespace quelmar
