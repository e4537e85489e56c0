#include "library/library.h"

#include <cmath>

namespace quelmar {

void SnapToNode(const EntityTable& table, int16 count, real32& radius, real32& x, real32& y,
                real32& nodeX, real32& nodeY) {
    const real32 cursorX = x;
    const real32 cursorY = y;
    real32 r = radius;
    real32 lowX = cursorX - r, highX = cursorX + r, lowY = cursorY - r, highY = cursorY + r;
    nodeX = cursorX;
    nodeY = cursorY;
    if (count - 1 < firstDrawingRow) {
        x = nodeX;
        y = nodeY;
        return;
    }
    // The rows lie one after the other: checked at both ends, then walked directly.
    const EntityRow* row = &table.rowBytes(firstDrawingRow);
    const EntityRow* end = &table.rowBytes(count - 1) + 1;
    for (; row != end; ++row) {
        for (std::size_t column : {1u, 3u}) {
            // y is read only for points inside the square's x range.
            const real32 px = mbfToFloat((*row)[column]);
            if (!(lowX < px && px < highX)) {
                continue;
            }
            const real32 py = mbfToFloat((*row)[column + 1]);
            // The test is on the square, not the circle: a later point up to
            // sqrt(2) farther is still taken, and the radius grows to its distance.
            if (lowY < py && py < highY) {
                r = std::sqrt((px - cursorX) * (px - cursorX) + (py - cursorY) * (py - cursorY));
                radius = r;
                lowX = cursorX - r;
                highX = cursorX + r;
                lowY = cursorY - r;
                highY = cursorY + r;
                nodeX = px;
                nodeY = py;
            }
        }
    }
    x = nodeX;
    y = nodeY;
}

} // namespace quelmar
