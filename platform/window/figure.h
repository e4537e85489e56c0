#pragma once
// What the window engine draws: one figure per drawing call, in engine units,
// with the pen it was drawn with. Figures are matched by their shape alone, so a
// temporary figure drawn again removes itself whatever pen is set by then, as
// it would on an exclusive-or screen.

#include "state/common_block.h"

#include <cstddef>

namespace quelmar {

enum class FigureKind { line, box, circle, arc, lettering };

// Size, font, direction and slant of a text: sizes in engine units; sine,
// cosine and the slant's tangent times 32768, as the engine receives them.
struct TextStyle {
    int16 width = 100, height = 140, font = 1;
    int16 sine = 0, cosine = 32767, slant = 0;
    bool operator==(const TextStyle&) const = default;
};

struct Figure {
    FigureKind kind = FigureKind::line;
    // Line: from (x1, y1) to (x2, y2). Box: two opposite corners. Arc: from
    // point 1 to point 2 counter-clockwise about (cx, cy). Text: its start.
    int16 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int16 cx = 0, cy = 0, r = 0; // circle and arc
    text characters;
    TextStyle style;
    int16 lineType = 1, pen = 1;

    bool sameShape(const Figure& other) const;
    // Equal for figures of the same shape, so a hash table finds them.
    std::size_t shapeHash() const;
};

} // namespace quelmar
