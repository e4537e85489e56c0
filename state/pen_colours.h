#pragma once
// The colours of pens 1 to 8, in one table for every place that shows a pen or
// names its colour: the look on the dark drawing background and on white
// paper, and the DXF colour number of that look. The looks are those that the
// colour words of layer names give the pens (BLUE 1, GREEN 2, CYAN 3, RED 4,
// MAGENTA 5, BROWN 6, WHITE 7), with pen 8 grey. The import reads
// a DXF colour number as the pen of its look, the export writes each pen as
// the colour number of its look, so that a drawing keeps its colours through
// both and in every other program.

#include <array>
#include <optional>

namespace quelmar {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

inline constexpr int lastPen = 8;
// The DXF colour numbers that name no colour: the entity takes its block's or
// its layer's.
inline constexpr int dxfColourByBlock = 0, dxfColourByLayer = 256;

struct PenColour {
    int dxfColour; // the DXF colour number of the same look
    Rgb screen;    // on the dark drawing background
    Rgb paper;     // a dark form of it on white paper, white as black
};

// Pens 1 to 8 (blue, green, cyan, red, magenta, brown, white, grey); any other
// pen looks as pen 1.
const PenColour& penColourOf(int pen);

// The pen of a DXF colour number: 1 red as pen 4, 2 yellow as 6, 3 green as 2,
// 4 cyan as 3, 5 blue as 1, 6 magenta as 5, 7 white as 7, 8 and 9 grey as 8;
// 10 to 249 by hue (the hue of colour n is 15 x (n / 10 - 1) degrees, a hue
// halfway between two pens going to the later one): 10-29 and 230-249 red
// (4), 30-69 yellow (6), 70-109 green (2), 110-149 cyan (3), 150-189 blue (1),
// 190-229 magenta (5); the greys 250-254 as 8 and 255 white as 7. Nothing for
// 0 (by block), 256 (by layer) and numbers outside 0..256: the pen stays as
// the layer gave it. Inline, from a table of the pens of colours 1 to 255,
// since the import reads a colour for nearly every entity.
extern const std::array<unsigned char, dxfColourByLayer> dxfColourPens;
inline std::optional<int> penOfDxfColour(int colour) {
    if (colour <= dxfColourByBlock || colour >= dxfColourByLayer) {
        return std::nullopt;
    }
    return dxfColourPens[static_cast<std::size_t>(colour)];
}

// The DXF colour number that draws like the pen: pen 1 as 5 (blue), 2 as 3, 3
// as 4, 4 as 1, 5 as 6, 6 as 2, 7 as 7, 8 as 8; a pen outside 1..8 as pen 1.
int dxfColourOfPen(int pen);

} // namespace quelmar
