/*
 * Compares and hashes figures by just the coordinates, text and style that their kind uses. Both
 * functions must pick the same fields: one hashed but not compared could give equal figures
 * different hashes, and a hash table would miss the match.
 */
#include "platform/window/figure.h"

#include <cstdint>
#include <functional>
#include <initializer_list>

namespace quelmar {

bool Figure::sameShape(const Figure& other) const {
    if (kind != other.kind) {
        return false;
    }
    switch (kind) {
    case FigureKind::line:
    case FigureKind::box:
        // Ends count in order: a line from (0, 0) to (5, 0) does not match one from (5, 0) to (0,
        // 0).
        return x1 == other.x1 && y1 == other.y1 && x2 == other.x2 && y2 == other.y2;
    case FigureKind::circle:
        return cx == other.cx && cy == other.cy && r == other.r;
    case FigureKind::arc:
        return cx == other.cx && cy == other.cy && r == other.r && x1 == other.x1 &&
               y1 == other.y1 && x2 == other.x2 && y2 == other.y2;
    case FigureKind::lettering:
        return x1 == other.x1 && y1 == other.y1 && characters == other.characters &&
               style == other.style;
    }
    return false;
}

std::size_t Figure::shapeHash() const {
    std::size_t h = static_cast<std::size_t>(kind);
    const auto mix = [&h](std::initializer_list<int16> values) {
        for (const int16 v : values) {
            // Multiplying before the exclusive-or makes order count: from h = 0, values 1, 2 give
            // 1000001, but 2, 1 give 2000007. The cast keeps a negative value's sign bits out of
            // the upper half.
            h = h * 1000003u ^ static_cast<std::uint16_t>(v);
        }
    };
    switch (kind) {
    case FigureKind::line:
    case FigureKind::box:
        mix({x1, y1, x2, y2});
        break;
    case FigureKind::circle:
        mix({cx, cy, r});
        break;
    case FigureKind::arc:
        mix({cx, cy, r, x1, y1, x2, y2});
        break;
    case FigureKind::lettering:
        mix({x1, y1, style.width, style.height, style.font, style.sine, style.cosine, style.slant});
        h ^= std::hash<text>{}(characters) + 0x9e3779b9u + (h << 6) + (h >> 2);
        break;
    }
    return h;
}

} // namespace quelmar
