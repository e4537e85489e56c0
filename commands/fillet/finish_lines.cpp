/*
 * Finishes the two picked lines once a fillet has been kept, by the key the user answered with.
 * Truncating moves one end of each line to its touch point, breaking cuts each line in two there
 * through breakLine, and leaving only redraws them. Truncation reads the fillet's angles from
 * firstNewRow, so the kept arc must already stand there.
 */
#include "commands/fillet/line_fillet.h"

#include "frame/draw_entity.h"
#include "geometry/sweep_geometry.h"

#include <cctype>

namespace quelmar {

namespace {
constexpr int breakRows = 2; // one new line for each picked line

// The mode stays set afterwards, so a caller that erases has to switch back before it draws
// anything new.
void drawBothLines(LineFillet& r, int16 mode) {
    r.fillet.s.common.drawMode = mode;
    drawEntity(r.fillet.s, r.line1);
    drawEntity(r.fillet.s, r.line2);
}

// The end of the line nearer the arc's sweep moves to the touch point.
void truncateLine(LineFillet& r, int16 row, Point touch, double a1, double a2,
                  PrecisePoint centre) {
    CommonBlock& c = r.fillet.s.common;
    const LineEntity line = readLine(c.entities, row);
    // Both ends become directions seen from the fillet's centre, which lets them be compared with
    // its sweep a1 to a2.
    const double startTheta = directionFrom(centre, precise(line.from), c.piValue);
    const double endTheta = directionFrom(centre, precise(line.to), c.piValue);
    const int column = endToTruncate(a1, a2, startTheta, endTheta) == LineEnd::start ? 2 : 4;
    c.entities.setReal(row, column, touch.x);
    c.entities.setReal(row, column + 1, touch.y);
    drawEntity(r.fillet.s, row);
}

void truncate(LineFillet& r, const ChosenCandidate& chosen) {
    Fillet& f = r.fillet;
    CommonBlock& c = f.s.common;
    // The old lines have to go from the screen before their rows change, since drawing works from
    // the rows.
    drawBothLines(r, drawMode::erase);
    c.drawMode = drawMode::permanent;
    markPoint(f.s, c.cursorX, c.cursorY);
    drawEntity(f.s, f.firstNewRow);
    const ArcEntity kept = readArc(c.entities, f.firstNewRow);
    double a1 = kept.angles.startDegrees;
    double a2 = kept.angles.endDegrees;
    // A start a rounding short of a whole turn is the start of the turn.
    if (360.0 - a1 < 0.5) {
        a1 = 0;
    }
    // An end at 0 is the same direction as 360: a sweep from 270 to 0 becomes 270 to 360, with its
    // end above its start. Only these local copies change, not the stored arc.
    if (a2 == 0) {
        a2 = 360.0;
    }
    truncateLine(r, r.line1, chosen.touchFirst, a1, a2, precise(kept.centre));
    truncateLine(r, r.line2, chosen.touchSecond, a1, a2, precise(kept.centre));
}

void breakLines(LineFillet& r, const ChosenCandidate& chosen) {
    makeRoomToFinish(r.fillet, breakRows);
    drawBothLines(r, drawMode::erase);
    r.fillet.s.common.drawMode = drawMode::permanent;
    breakLine(r.fillet, r.line1, chosen.touchFirst);
    breakLine(r.fillet, r.line2, chosen.touchSecond);
}
} // namespace

void finishLines(LineFillet& r, const ChosenCandidate& chosen, char answer) {
    switch (std::toupper(static_cast<unsigned char>(answer))) {
    case 'T':
        truncate(r, chosen);
        break;
    case 'B':
        breakLines(r, chosen);
        break;
    case 'L':
        drawBothLines(r, drawMode::erase);
        drawBothLines(r, drawMode::permanent);
        break;
    default:
        break;
    }
}

} // namespace quelmar
