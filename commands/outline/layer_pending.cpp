// Stand-ins for routines of the shared layer that is being finished; removed
// once it lands.
#include "commands/outline/ofsline_state.h"

#include "state/attribute_word.h"

#include <cmath>

namespace quelmar {

// Draws an entity with its own line type and pen in the current drawMode, so the same call draws
// or, in mode 3, erases. Whatever is not a line is read as an arc, whose second row holds the
// angles and centre.
void drawEntityRow(Session& s, int16 row) {
    CommonBlock& c = s.common;
    const EntityTable& t = c.entities;
    const Attributes a = decodeAttributes(t.word(row, 1));
    int16 type = static_cast<int16>(a.lineType), pen = static_cast<int16>(a.pen), scratch = 0;
    s.engine.engineCall(c.selSetPen, c.drawMode, type, pen, scratch);
    const auto e = [&](int r, int col) { return toEngineUnits(s, t.real(r, col)); };
    if (a.entityClass == entityClass::line) {
        int16 x1 = e(row, 2), y1 = e(row, 3), x2 = e(row, 4), y2 = e(row, 5);
        s.engine.engineCall(c.selDrawLine, x1, y1, x2, y2);
        return;
    }
    int16 cx = e(row + 1, 2), cy = e(row + 1, 3);
    // No radius is read from the table: it is the distance from the arc's start point to its
    // centre.
    int16 r = toEngineUnits(
        s, std::hypot(t.real(row, 2) - t.real(row + 1, 2), t.real(row, 3) - t.real(row + 1, 3)));
    const AngleWord angles = decodeAngleWord(t.word(row + 1, 1));
    // Angles such as 90 and 90, or 0 and 360, mean a full circle, which two coinciding end points
    // could not tell from an empty arc.
    if (angles.startDegrees == angles.endDegrees ||
        angles.endDegrees - 360 == angles.startDegrees) {
        s.engine.engineCall(c.selDrawCircle, cx, cy, r, scratch);
        return;
    }
    // The arc takes two calls, centre and radius first, because the drawing call carries only the
    // end points.
    s.engine.engineCall(c.selArcCentre, cx, cy, r, scratch);
    int16 x1 = e(row, 2), y1 = e(row, 3), x2 = e(row, 4), y2 = e(row, 5);
    s.engine.engineCall(c.selDrawArc, x1, y1, x2, y2);
}

void crossMark(Session& s, Point at) {
    CommonBlock& c = s.common;
    int16 xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    s.engine.engineCall(c.selGetWindow, xMin, yMin, xMax, yMax);
    // Each arm reaches a hundredth of the window's width, so the cross keeps its size on screen at
    // any zoom: a window 3200 units wide gives 32.
    const int d = (xMax - xMin) / 100;
    const int x = toEngineUnits(s, at.x), y = toEngineUnits(s, at.y);
    int16 mode = 2, type = 1, pen = 1, scratch = 0;
    s.engine.engineCall(c.selSetPen, mode, type, pen, scratch);
    int16 a = static_cast<int16>(x - d), b = static_cast<int16>(y - d),
          cc = static_cast<int16>(x + d), dd = static_cast<int16>(y + d);
    s.engine.engineCall(c.selDrawLine, a, b, cc, dd);
    int16 a2 = static_cast<int16>(x + d), b2 = static_cast<int16>(y - d),
          c2 = static_cast<int16>(x - d), d2 = static_cast<int16>(y + d);
    s.engine.engineCall(c.selDrawLine, a2, b2, c2, d2);
    // The strokes used a pen setting of their own, so the current one is put back for whatever is
    // drawn next.
    setCurrentPen(s);
}

void pickPointInput(Session& s, Frame& f) {
    getPoint(s, f);
}

} // namespace quelmar
