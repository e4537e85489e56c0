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
    for (int row = 10; row <= count - 1; ++row) {
        for (int column : {2, 4}) {
            const real32 px = table.real(row, column);
            const real32 py = table.real(row, column + 1);
            // The test is on the square, not the circle: a later point up to
            // sqrt(2) farther is still taken, and the radius grows to its distance.
            if (lowX < px && px < highX && lowY < py && py < highY) {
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
