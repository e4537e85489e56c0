#include "frame/frame.h"
#include "platform/host/stand_ins.h"
#include "state/attribute_word.h"
#include "state/stored_text.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {
constexpr double engineLow = -32768, engineHigh = 32767;
constexpr double directionUnit = 32768; // sines, cosines and slants go to the engine times this

int16 clamped(double value) {
    return static_cast<int16>(std::clamp(std::nearbyint(value), engineLow, engineHigh));
}

int16 engineUnits(const Session& s, double millimetres) {
    return clamped(millimetres * s.common.engineScale);
}

struct RowReader {
    Session& s;
    int row;
    int16 at(int offset, int column) const {
        return engineUnits(s, s.common.entities.real(row + offset, column));
    }
    double mm(int offset, int column) const { return s.common.entities.real(row + offset, column); }
};

void setPen(Session& s, int lineType, int pen) {
    int16 mode = 1, type = static_cast<int16>(lineType), colour = static_cast<int16>(pen);
    int16 scratch = 0;
    s.engine.engineCall(s.common.selSetPen, mode, type, colour, scratch);
}

void drawLine(Session& s, int16 x1, int16 y1, int16 x2, int16 y2) {
    s.engine.engineCall(s.common.selDrawLine, x1, y1, x2, y2);
}

// Row 1 holds the start and end points, row 2 the centre: the radius is the
// distance from the start point to the centre.
void drawArcRows(Session& s, const RowReader& r, bool fullCircle) {
    int16 cx = r.at(1, 2), cy = r.at(1, 3);
    int16 radius = engineUnits(s, std::hypot(r.mm(0, 2) - r.mm(1, 2), r.mm(0, 3) - r.mm(1, 3)));
    int16 scratch = 0;
    if (fullCircle) {
        if (radius != 0) {
            s.engine.engineCall(s.common.selDrawCircle, cx, cy, radius, scratch);
        }
        return;
    }
    s.engine.engineCall(s.common.selArcCentre, cx, cy, radius, scratch);
    int16 x1 = r.at(0, 2), y1 = r.at(0, 3), x2 = r.at(0, 4), y2 = r.at(0, 5);
    s.engine.engineCall(s.common.selDrawArc, x1, y1, x2, y2);
}

void drawText(Session& s, const RowReader& r, const Attributes& a) {
    if (a.size < 3) {
        return;
    }
    const StoredText stored = readStoredText(s.common.entities, r.row, a.byte2, a.size);
    int16 width = engineUnits(s, stored.width);
    int16 height = engineUnits(s, stored.height);
    int16 font = static_cast<int16>(a.lineType), scratch = 0;
    s.engine.engineCall(s.common.selTextSize, width, height, font, scratch);
    int16 sinePart = clamped(stored.sine * directionUnit);
    int16 cosinePart = clamped(stored.cosine * directionUnit);
    int16 slantPart = clamped(stored.slant * directionUnit);
    s.engine.engineCall(s.common.selTextDirection, sinePart, cosinePart, slantPart, scratch);
    text characters = stored.characters;
    int16 x = r.at(0, 2), y = r.at(0, 3);
    s.engine.engineCall(s.common.selDrawText, characters, x, y, scratch);
}

// A symbol reference is drawn as the box of its second row.
void drawSymbolBox(Session& s, const RowReader& r) {
    const int16 x1 = r.at(1, 2), y1 = r.at(1, 3), x2 = r.at(1, 4), y2 = r.at(1, 5);
    drawLine(s, x1, y1, x2, y1);
    drawLine(s, x2, y1, x2, y2);
    drawLine(s, x2, y2, x1, y2);
    drawLine(s, x1, y2, x1, y1);
}

void drawEntity(Session& s, int row, const Attributes& a) {
    const RowReader r{s, row};
    switch (a.entityClass) {
    case entityClass::line:
        setPen(s, a.lineType, a.pen);
        drawLine(s, r.at(0, 2), r.at(0, 3), r.at(0, 4), r.at(0, 5));
        break;
    case entityClass::circle:
    case entityClass::arc3:
    case entityClass::arc: {
        setPen(s, a.lineType, a.pen);
        const AngleWord angles = decodeAngleWord(s.common.entities.word(row + 1, 1));
        drawArcRows(
            s, r, a.entityClass == entityClass::circle || angles.startDegrees == angles.endDegrees);
        break;
    }
    case entityClass::symbolInsert:
        setPen(s, 1, 1);
        drawSymbolBox(s, r);
        break;
    case entityClass::text:
        setPen(s, 1, a.pen);
        drawText(s, r, a);
        break;
    default:
        break;
    }
}

} // namespace

void runRedrawStandIn(Session& s) {
    const CommonBlock& c = s.common;
    const int end = std::min<int>(c.entityCount, c.entities.rows() + 1);
    int row = 10;
    while (row < end) {
        if (c.entities.isCleared(row)) {
            ++row;
            continue;
        }
        const Attributes a = decodeAttributes(c.entities.word(row, 1));
        // An entity whose rows run past the drawing is not drawn.
        if (row + rowsAfterFirst(a) < end) {
            drawEntity(s, row, a);
        }
        row += std::max(1, a.size);
    }
    leaveToHost(s);
}

} // namespace quelmar
