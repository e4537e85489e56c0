#include "commands/line/tracr_state.h"

#include "runtime/number_forms.h"
#include "state/attribute_word.h"

#include <algorithm>

namespace quelmar {

namespace {
int16 forcedIntoRange(int16 value) {
    return (value < 1 || value > 8) ? int16{1} : value;
}

// The cross may reach past the engine range near its edge; the engine clips it there.
int16 clampedInt16(int value) {
    return static_cast<int16>(std::clamp(value, -32768, 32767));
}

void drawEngineLine(Session& s, int16 x1, int16 y1, int16 x2, int16 y2) {
    s.engine.engineCall(s.common.selDrawLine, x1, y1, x2, y2);
}

// The whole row is written at once, so no row is ever left with attributes but
// without its end points.
void writeLineRow(Tracr& t, int16 row, Point from, Point to) {
    CommonBlock& c = t.s.common;
    c.entities.setWord(
        row, 1, packAttributes({entityClass::line, c.lineLevel, c.lineType, c.penType, 0, 1}));
    c.entities.setReal(row, 2, from.x);
    c.entities.setReal(row, 3, from.y);
    c.entities.setReal(row, 4, to.x);
    c.entities.setReal(row, 5, to.y);
}

void showStoredLine(Tracr& t, int16 row) {
    CommonBlock& c = t.s.common;
    c.drawMode = 1;
    drawLine(t, row);
    c.drawingChanged = 9;
    c.drawMode = 2;
}

// A pen of 0 is drawn with the working pen.
LineLook lookOfRow(const Tracr& t, int16 row) {
    const Cell& word = t.s.common.entities.word(row, 1);
    const Attributes attributes = decodeAttributes(word);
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
    const int16 row = c.entityCount;
    writeLineRow(t, row, from, to);
    c.entityCount = static_cast<int16>(row + 1);
    c.freeEntities = static_cast<int16>(c.entityCapacity - c.entityCount);
    showStoredLine(t, row);
}

void storeLineInRow(Tracr& t, int16 row, Point from, Point to) {
    setStep(t.s, "ADD TO DB", tracrLocation::addToDb);
    writeLineRow(t, row, from, to);
    showStoredLine(t, row);
}

void setWorkingPen(Tracr& t, int16 mode) {
    Session& s = t.s;
    int16 lineType = forcedIntoRange(t.work.lineType);
    int16 pen = forcedIntoRange(t.work.pen);
    int16 scratch = 0;
    s.engine.engineCall(s.common.selSetPen, mode, lineType, pen, scratch);
}

void drawLine(Tracr& t, int16 row) {
    Session& s = t.s;
    const EntityTable& table = s.common.entities;
    t.work = lookOfRow(t, row);
    setWorkingPen(t, s.common.drawMode);
    drawEngineLine(s, toEngineUnits(s, table.real(row, 2)), toEngineUnits(s, table.real(row, 3)),
                   toEngineUnits(s, table.real(row, 4)), toEngineUnits(s, table.real(row, 5)));
}

void crossMark(Tracr& t, Point at) {
    Session& s = t.s;
    CommonBlock& c = s.common;
    int16 xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    s.engine.engineCall(c.selGetWindow, xMin, yMin, xMax, yMax);
    const int d = nearestInt16(static_cast<double>(xMax - xMin) / 100.0);
    const int x = toEngineUnits(s, at.x), y = toEngineUnits(s, at.y);
    const int16 savedMode = c.drawMode;
    int16 crossMode = 2, lineType = 1, pen = 1, scratch = 0;
    s.engine.engineCall(c.selSetPen, crossMode, lineType, pen, scratch);
    drawEngineLine(s, clampedInt16(x - d), clampedInt16(y - d), clampedInt16(x + d),
                   clampedInt16(y + d));
    drawEngineLine(s, clampedInt16(x + d), clampedInt16(y - d), clampedInt16(x - d),
                   clampedInt16(y + d));
    setWorkingPen(t, savedMode);
}

} // namespace quelmar
