#include "platform/host/arrow_symbols.h"

#include "state/entity_rows.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace quelmar {

namespace {
struct Stroke {
    Point from, to; // millimetres from the tip
};

// Heads 3 mm long and 2 mm wide, to go with text 3.5 mm high.
const std::array<std::vector<Stroke>, arrowSymbolCount>& arrowStrokes() {
    static const std::array<std::vector<Stroke>, arrowSymbolCount> strokes{{
        // 1 open arrow
        {{{-3, 1}, {0, 0}}, {{0, 0}, {-3, -1}}},
        // 2 closed arrow
        {{{-3, 1}, {0, 0}}, {{0, 0}, {-3, -1}}, {{-3, -1}, {-3, 1}}},
        // 3 filled arrow: the closed one with strokes from the tip across it
        {{{-3, 1}, {0, 0}},
         {{0, 0}, {-3, -1}},
         {{-3, -1}, {-3, 1}},
         {{0, 0}, {-3, 0.5f}},
         {{0, 0}, {-3, 0}},
         {{0, 0}, {-3, -0.5f}}},
        // 4 oblique tick
        {{{-1, -1}, {1, 1}}},
        // 5 slim arrow
        {{{-5, 0.8f}, {0, 0}}, {{0, 0}, {-5, -0.8f}}},
        // 6 wide arrow, a right angle at the tip
        {{{-1.5f, 1.5f}, {0, 0}}, {{0, 0}, {-1.5f, -1.5f}}},
        // 7 half arrow
        {{{-3, 1}, {0, 0}}},
        // 8 stroke across the line's end
        {{{0, -1.5f}, {0, 1.5f}}},
        // 9 dot, drafted as a small diamond about the tip
        {{{0.75f, 0}, {0, 0.75f}},
         {{0, 0.75f}, {-0.75f, 0}},
         {{-0.75f, 0}, {0, -0.75f}},
         {{0, -0.75f}, {0.75f, 0}}},
    }};
    return strokes;
}
} // namespace

void placeArrowSymbols(CommonBlock& c) {
    const Attributes look{entityClass::line, 1, 1, 1, 0, 1};
    int row = arrowSymbolsFirstRow;
    for (int s = 1; s <= arrowSymbolCount; ++s) {
        const Point base{10.0f * static_cast<real32>(s), 10};
        c.symbolRows(s, 1) = static_cast<int16>(row);
        for (const Stroke& stroke : arrowStrokes()[static_cast<std::size_t>(s - 1)]) {
            writeLine(c.entities, row++,
                      {look,
                       {base.x + stroke.from.x, base.y + stroke.from.y},
                       {base.x + stroke.to.x, base.y + stroke.to.y}});
        }
        c.symbolRows(s, 2) = static_cast<int16>(row - 1);
        c.symbolTable(s, 1) = base.x;
        c.symbolTable(s, 2) = base.y;
    }
    c.segmentCount = arrowSymbolCount;
}

} // namespace quelmar
