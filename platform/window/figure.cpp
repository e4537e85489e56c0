/*
 * Tells whether two figures have the same shape by comparing, exactly, the fields that their kind
 * uses.
 */
#include "platform/window/figure.h"

namespace quelmar {

bool Figure::sameShape(const Figure& other) const {
    if (kind != other.kind) {
        return false;
    }
    switch (kind) {
    case FigureKind::line:
    case FigureKind::box:
        // Direction counts: a line from (0, 0) to (5, 0) does not match one from (5, 0) to (0, 0).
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

} // namespace quelmar
