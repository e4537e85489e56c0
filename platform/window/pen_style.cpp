/*
 * Maps pen, line type and text colour numbers to what cairo needs to draw them. Screen and paper
 * pens are two fields of the same penColourOf entry. The window's dash patterns are kept here,
 * while those for paper come from lineTypeDashes.
 */
#include "platform/window/pen_style.h"

#include "state/line_types.h"

#include <array>

namespace quelmar {

namespace {
// Entries alternate drawn and left out, starting with drawn, so each pattern has an even count.
// The spans handed out point into these arrays, which last as long as the program.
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
    return penColourOf(pen).screen;
}

Rgb paperPenColour(int16 pen) {
    return penColourOf(pen).paper;
}

Rgb blackPenColour(int16) {
    return {0, 0, 0};
}

std::span<const double> paperDashPattern(int16 lineType) {
    return lineTypeDashes(lineType);
}

std::span<const double> dashPattern(int16 lineType) {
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
    // The mask keeps the index within the table for negative numbers too: 17 gives 1 and -1 gives
    // 15.
    return textColours[static_cast<std::size_t>(colour & 15)];
}

} // namespace quelmar
