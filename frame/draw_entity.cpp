#include "frame/draw_entity.h"

#include "frame/symbol_copies.h"
#include "state/entity_rows.h"
#include "state/stored_text.h"

#include <array>
#include <optional>

namespace quelmar {

namespace {
class EntityDrawer {
public:
    EntityDrawer(Session& session, const DrawOptions& drawOptions)
        : s(session), c(session.common), options(drawOptions) {}

    void draw(int row);
    void drawCopies(const std::vector<SymbolCopy>& copies);

private:
    std::optional<int16> units(real32 millimetres) const {
        if (options.clipAtEngineEdge) {
            return clampedEngineUnits(static_cast<double>(millimetres * c.engineScale));
        }
        return engineUnitsWithin(c, millimetres);
    }

    // The engine values of a figure, or nothing when one of them is beyond the range.
    template <std::size_t N>
    std::optional<std::array<int16, N>> engineValues(const std::array<real32, N>& mm) const {
        std::array<int16, N> values{};
        for (std::size_t i = 0; i < N; ++i) {
            const std::optional<int16> value = units(mm[i]);
            if (!value) {
                return std::nullopt;
            }
            values[i] = *value;
        }
        return values;
    }

    void setPen(int lineType, int pen) {
        int16 type = static_cast<int16>(forcedIntoPenRange(lineType));
        int16 colour = static_cast<int16>(forcedIntoPenRange(pen));
        int16 scratch = 0;
        s.engine.engineCall(c.selSetPen, c.drawMode, type, colour, scratch);
    }

    // The pen of byte 1, or the caller's pen for a pen of 0.
    int penOf(int row, const Attributes& a) const {
        return c.entities.word(row, 1)[1] % 15 == 0 ? options.penOfNoPen : a.pen;
    }

    void drawLine(Point from, Point to) {
        if (auto v = engineValues<4>({from.x, from.y, to.x, to.y})) {
            s.engine.engineCall(c.selDrawLine, (*v)[0], (*v)[1], (*v)[2], (*v)[3]);
        }
    }

    void drawLineRow(int row, const Attributes& a) {
        const LineEntity line = readLine(c.entities, row);
        setPen(a.lineType, penOf(row, a));
        drawLine(line.from, line.to);
    }

    void drawArc(int row, const Attributes& a) {
        const ArcEntity arc = readArc(c.entities, row);
        setPen(a.lineType, penOf(row, a));
        auto v = engineValues<7>({arc.centre.x, arc.centre.y, arcRadius(arc), arc.start.x,
                                  arc.start.y, arc.end.x, arc.end.y});
        if (!v) {
            return;
        }
        auto& [cx, cy, radius, x1, y1, x2, y2] = *v;
        int16 scratch = 0;
        if (isFullCircle(arc)) {
            if (radius != 0) {
                s.engine.engineCall(c.selDrawCircle, cx, cy, radius, scratch);
            }
            return;
        }
        s.engine.engineCall(c.selArcCentre, cx, cy, radius, scratch);
        s.engine.engineCall(c.selDrawArc, x1, y1, x2, y2);
    }

    // A text's font stands in the line type's place; it is drawn in line type 1.
    void drawText(int row, const Attributes& a) {
        setPen(1, penOf(row, a));
        if (a.size < textRowsAtLeast) {
            return;
        }
        const StoredText stored = readStoredText(c.entities, row, a.byte2, a.size);
        auto v = engineValues<4>({stored.width, stored.height, stored.start.x, stored.start.y});
        if (!v) {
            return;
        }
        auto& [width, height, x, y] = *v;
        int16 font = static_cast<int16>(a.lineType), scratch = 0;
        s.engine.engineCall(c.selTextSize, width, height, font, scratch);
        const TextDirection d = directionOf(stored);
        int16 sine = clampedEngineUnits(d.sine * engineDirectionUnit);
        int16 cosine = clampedEngineUnits(d.cosine * engineDirectionUnit);
        int16 slant = clampedEngineUnits(d.slant * engineDirectionUnit);
        s.engine.engineCall(c.selTextDirection, sine, cosine, slant, scratch);
        text characters = stored.characters;
        s.engine.engineCall(c.selDrawText, characters, x, y, scratch);
    }

    // The line, then the text whose rows follow it.
    void drawDimensionLine(int row, const Attributes& a) {
        drawLineRow(row, a);
        if (const auto t = dimensionTextOf(c.entities, row, a)) {
            drawText(row + 1, *t);
        }
    }

    // The symbol that its file holds, placed; the box of its second row when
    // the symbol has no file.
    void drawSymbolReference(int row) {
        const SymbolReference symbol = readSymbolReference(c.entities, row);
        SymbolShapes ownShapes(s.os.dataRoot);
        SymbolShapes& shapes = options.shapes != nullptr ? *options.shapes : ownShapes;
        if (const auto copies = referenceCopies(c, shapes, symbol)) {
            drawCopies(*copies);
            return;
        }
        setPen(1, 1);
        auto v =
            engineValues<4>({symbol.boxLow.x, symbol.boxLow.y, symbol.boxHigh.x, symbol.boxHigh.y});
        if (!v) {
            return;
        }
        auto& [x1, y1, x2, y2] = *v;
        s.engine.engineCall(c.selDrawLine, x1, y1, x2, y1);
        s.engine.engineCall(c.selDrawLine, x2, y1, x2, y2);
        s.engine.engineCall(c.selDrawLine, x2, y2, x1, y2);
        s.engine.engineCall(c.selDrawLine, x1, y2, x1, y1);
    }

    void drawSymbolFromTable(int row);

    Session& s;
    CommonBlock& c;
    DrawOptions options;
};

// Each entity of a symbol is copied into the working rows from
// scratchBase + 1, its points mapped to the insertion point, and the copy is
// drawn. A copy whose rows do not fit there is not drawn.
void EntityDrawer::drawCopies(const std::vector<SymbolCopy>& copies) {
    const int to = c.scratchBase + 1;
    for (const SymbolCopy& copy : copies) {
        const int size = static_cast<int>(copy.rows.size());
        if (to < 1 || to + size - 1 > c.entities.rows()) {
            continue;
        }
        for (int k = 0; k < size; ++k) {
            c.entities.setRowBytes(to + k, copy.rows[static_cast<std::size_t>(k)]);
        }
        draw(to);
    }
}

void EntityDrawer::drawSymbolFromTable(int row) {
    drawCopies(symbolCopies(c, readSymbolFromTable(c.entities, row)));
}

void EntityDrawer::draw(int row) {
    const Attributes a = decodeAttributes(c.entities.word(row, 1));
    switch (a.entityClass) {
    case entityClass::line:
        drawLineRow(row, a);
        break;
    case entityClass::circle:
    case entityClass::arc3:
    case entityClass::arc:
        drawArc(row, a);
        break;
    case entityClass::text:
        drawText(row, a);
        break;
    case entityClass::dimensionLine:
        drawDimensionLine(row, a);
        break;
    case entityClass::symbolInsert:
        drawSymbolReference(row);
        break;
    case entityClass::symbolFromTable:
        drawSymbolFromTable(row);
        break;
    default:
        break;
    }
}
} // namespace

void drawEntity(Session& s, int row, const DrawOptions& options) {
    EntityDrawer(s, options).draw(row);
}

void drawSymbolCopies(Session& s, const std::vector<SymbolCopy>& copies) {
    EntityDrawer(s, {}).drawCopies(copies);
}

} // namespace quelmar
