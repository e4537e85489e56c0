/*
 * Lines are written into the entity table and shown on the screen here. A row is written first,
 * with the current look in the COMMON block, and is then drawn from what the table holds. A new
 * line takes the row at entityCount, while an edited line goes back into its own row. Drawing also
 * sets t.work to the look of the row, so later rubber lines and cross marks use that look until it
 * is taken afresh.
 */
#include "commands/line/tracr_state.h"

#include "frame/draw_entity.h"
#include "state/drawing_rows.h"
#include "state/entity_rows.h"

namespace quelmar {

namespace {
// The whole row is written at once, so no row is ever left with attributes but
// without its end points.
void writeLineRow(Tracr& t, int16 row, Point from, Point to) {
    CommonBlock& c = t.s.common;
    writeLine(c.entities, row,
              {{entityClass::line, c.lineLevel, c.lineType, c.penType, 0, 1}, from, to});
}

void showStoredLine(Tracr& t, int16 row) {
    CommonBlock& c = t.s.common;
    c.drawMode = drawMode::permanent;
    drawLine(t, row);
    c.drawingChanged = drawingChangedMark;
    c.drawMode = drawMode::temporary;
}

// A pen of 0 is drawn with the working pen.
LineLook lookOfRow(const Tracr& t, int16 row) {
    const Cell& word = t.s.common.entities.word(row, 1);
    const Attributes attributes = decodeAttributes(word);
    // Any multiple of 15 counts as no pen, so 15 is treated here just as 0 is.
    const bool noPen = word[1] % 15 == 0;
    return {static_cast<int16>(attributes.level), static_cast<int16>(attributes.lineType),
            noPen ? t.work.pen : static_cast<int16>(attributes.pen)};
}
} // namespace

bool tableFull(const CommonBlock& c) {
    return c.entityCapacity - c.entityCount <= 0;
}

void storeLine(Tracr& t, Point from, Point to) {
    Session& s = t.s;
    CommonBlock& c = s.common;
    setStep(s, "ADD TO DB", tracrLocation::addToDb);
    checkRoom(s);
    // entityCount is the next row to fill: with a count of 12 the line goes into row 12 and the
    // count becomes 13.
    const int16 row = c.entityCount;
    writeLineRow(t, row, from, to);
    c.entityCount = static_cast<int16>(row + 1);
    refreshFreeEntities(c);
    showStoredLine(t, row);
}

// The count stays as it is because the row is already in use. Nothing here erases the row's old
// picture, so a caller that changes the line takes it off the screen first.
void storeLineInRow(Tracr& t, int16 row, Point from, Point to) {
    setStep(t.s, "ADD TO DB", tracrLocation::addToDb);
    writeLineRow(t, row, from, to);
    showStoredLine(t, row);
}

void setWorkingPen(Tracr& t, int16 mode) {
    setPen(t.s, mode, t.work.lineType, t.work.pen);
}

void drawLine(Tracr& t, int16 row) {
    t.work = lookOfRow(t, row);
    drawEntity(t.s, row, {t.work.pen});
}

void crossMark(Tracr& t, Point at) {
    crossMark(t.s, at, static_cast<int16>(forcedIntoPenRange(t.work.lineType)),
              static_cast<int16>(forcedIntoPenRange(t.work.pen)));
}

} // namespace quelmar
