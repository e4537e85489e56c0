#pragma once
// A box around points of the sheet: the extents that the DXF import scans
// for its scale, that the export writes into its header and that a plot
// must take in.

namespace quelmar {

// An empty box widens nothing.
struct Extents {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool empty = true;

    void widen(double x, double y) {
        if (empty) {
            minX = maxX = x;
            minY = maxY = y;
            empty = false;
            return;
        }
        minX = x < minX ? x : minX;
        maxX = x > maxX ? x : maxX;
        minY = y < minY ? y : minY;
        maxY = y > maxY ? y : maxY;
    }
    void widen(const Extents& box) {
        if (!box.empty) {
            widen(box.minX, box.minY);
            widen(box.maxX, box.maxY);
        }
    }
};

} // namespace quelmar
