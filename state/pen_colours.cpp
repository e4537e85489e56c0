#include "state/pen_colours.h"

#include <array>

namespace quelmar {

namespace {
// Pens 1 to 8: blue, green, cyan, red, magenta, brown, white, grey.
constexpr std::array<PenColour, lastPen> pens{{
    {5, {0.25, 0.40, 1.00}, {0.00, 0.00, 0.70}},
    {3, {0.20, 0.85, 0.25}, {0.00, 0.45, 0.00}},
    {4, {0.25, 0.90, 0.92}, {0.00, 0.42, 0.48}},
    {1, {0.97, 0.27, 0.27}, {0.70, 0.00, 0.00}},
    {6, {0.92, 0.38, 0.92}, {0.55, 0.00, 0.55}},
    {2, {0.85, 0.68, 0.15}, {0.50, 0.30, 0.05}},
    {7, {0.93, 0.93, 0.93}, {0.00, 0.00, 0.00}},
    {8, {0.60, 0.60, 0.60}, {0.40, 0.40, 0.40}},
}};

// The pens of the six hues of the DXF colours, from red at 0 degrees on in
// steps of 60 degrees.
constexpr std::array<int, 6> huePens{4, 6, 2, 3, 1, 5};

constexpr int dxfWhite = 7, dxfGrey = 8, lastNamedColour = 9; // 9 is a lighter grey
constexpr int firstHueColour = 10, lastHueColour = 249, brightWhite = 255;
constexpr int coloursPerHue = 10; // 10 to 19 is the first hue, 20 to 29 the next
constexpr int huesPerPen = 4;     // of 15 degrees each, to the 60 degrees of a pen
} // namespace

const PenColour& penColourOf(int pen) {
    return pens[static_cast<std::size_t>(pen >= 1 && pen <= lastPen ? pen - 1 : 0)];
}

namespace {
// The rules of penOfDxfColour for a colour number of 1 to 255.
constexpr int penByLook(int colour) {
    if (colour == lastNamedColour || (colour > lastHueColour && colour != brightWhite)) {
        colour = dxfGrey;
    } else if (colour == brightWhite) {
        colour = dxfWhite;
    }
    if (colour < firstHueColour) {
        for (int pen = 1; pen <= lastPen; ++pen) {
            if (pens[static_cast<std::size_t>(pen - 1)].dxfColour == colour) {
                return pen;
            }
        }
    }
    // Hue steps of 15 degrees from 0; each pen takes the steps nearest its hue,
    // the one halfway to the next pen going to that next pen.
    const int step = colour / coloursPerHue - 1;
    const int sector = (step + huesPerPen / 2) / huesPerPen % static_cast<int>(huePens.size());
    return huePens[static_cast<std::size_t>(sector)];
}
} // namespace

// Worked out once, when the program is compiled.
constexpr std::array<unsigned char, dxfColourByLayer> dxfColourPens = [] {
    std::array<unsigned char, dxfColourByLayer> table{};
    for (int colour = dxfColourByBlock + 1; colour < dxfColourByLayer; ++colour) {
        table[static_cast<std::size_t>(colour)] = static_cast<unsigned char>(penByLook(colour));
    }
    return table;
}();

int dxfColourOfPen(int pen) {
    return penColourOf(pen).dxfColour;
}

} // namespace quelmar
