#include "frame/draw_entity.h"

#include "frame/symbol_copies.h"
#include "frame/symbol_reference_entities.h"
#include "state/entity_rows.h"
#include "state/stored_text.h"

#include <array>
#include <optional>
#include <utility>

namespace quelmar {

namespace {
class EntityDrawer {
public:
    EntityDrawer(Session& session, const DrawOptions& drawOptions)
        : s(session), c(session.common), options(drawOptions) {}

    void draw(const EntityTable& t, int row);
    void drawSymbolReference(const SymbolReference& reference);

private:
    // Clipping yields a value for each coordinate, so it never drops a figure; without it, an
    // empty result tells engineValues to give the figure up.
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
        if (penOfReference && *penOfReference == std::pair{type, colour}) {
            return;
        }
        if (drawingReference) {
            penOfReference = std::pair{type, colour};
        }
        int16 scratch = 0;
        s.engine.engineCall(c.selSetPen, c.drawMode, type, colour, scratch);
    }

    // The pen of byte 1, or the caller's pen for a pen of 0.
    int penOf(const EntityTable& t, int row, const Attributes& a) const {
        return t.word(row, 1)[1] % 15 == 0 ? options.penOfNoPen : a.pen;
    }

    void drawLine(Point from, Point to) {
        if (auto v = engineValues<4>({from.x, from.y, to.x, to.y})) {
            s.engine.engineCall(c.selDrawLine, (*v)[0], (*v)[1], (*v)[2], (*v)[3]);
        }
    }

    void drawLineRow(const EntityTable& t, int row, const Attributes& a) {
        const LineEntity line = readLine(t, row);
        setPen(a.lineType, penOf(t, row, a));
        drawLine(line.from, line.to);
    }

    void drawArc(const EntityTable& t, int row, const Attributes& a) {
        const ArcEntity arc = readArc(t, row);
        setPen(a.lineType, penOf(t, row, a));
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
    void drawText(const EntityTable& t, int row, const Attributes& a) {
        setPen(1, penOf(t, row, a));
        if (a.size < textRowsAtLeast) {
            return;
        }
        const StoredText stored = readStoredText(t, row, a.byte2, a.size);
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
    void drawDimensionLine(const EntityTable& t, int row, const Attributes& a) {
        drawLineRow(t, row, a);
        if (const auto text = dimensionTextOf(t, row, a)) {
            drawText(t, row + 1, *text);
        }
    }

    void drawSymbolFromTable(int row);

    Session& s;
    CommonBlock& c;
    DrawOptions options;
    // A symbol's entities share a pen more often than not: it is set again
    // only when it changes.
    bool drawingReference = false;
    std::optional<std::pair<int16, int16>> penOfReference;
};

// Each entity of the symbol is copied into the working rows from
// scratchBase + 1, its points mapped to the insertion point, and the copy is
// drawn. A copy whose rows do not fit there is not drawn.
void EntityDrawer::drawSymbolFromTable(int row) {
    const int to = c.scratchBase + 1;
    for (const SymbolCopy& copy : symbolCopies(c, readSymbolFromTable(c.entities, row))) {
        const int size = static_cast<int>(copy.rows.size());
        if (to < 1 || to + size - 1 > c.entities.rows()) {
            continue;
        }
        for (int k = 0; k < size; ++k) {
            c.entities.setRowBytes(to + k, copy.rows[static_cast<std::size_t>(k)]);
        }
        draw(c.entities, to);
    }
}

// The entities of its symbol; a symbol within them is drawn among them, so
// none of them is a reference.
void EntityDrawer::drawSymbolReference(const SymbolReference& reference) {
    std::optional<SymbolReferenceEntities> ownPass;
    SymbolReferenceEntities& references =
        options.pass ? *options.pass : ownPass.emplace(c, s.symbols);
    const MappedEntities& mapped = references.of(reference);
    drawingReference = true;
    penOfReference.reset();
    for (const MappedEntity& e : mapped.entities) {
        draw(mapped.rows, e.row);
    }
}

void EntityDrawer::draw(const EntityTable& t, int row) {
    const Attributes a = decodeAttributes(t.word(row, 1));
    switch (a.entityClass) {
    case entityClass::line:
        drawLineRow(t, row, a);
        break;
    case entityClass::circle:
    case entityClass::arc3:
    case entityClass::arc:
        drawArc(t, row, a);
        break;
    case entityClass::text:
        drawText(t, row, a);
        break;
    case entityClass::dimensionLine:
        drawDimensionLine(t, row, a);
        break;
    case entityClass::symbolInsert:
        drawSymbolReference(readSymbolReference(t, row));
        break;
    case entityClass::symbolFromTable:
        if (&t == &c.entities) {
            drawSymbolFromTable(row);
        }
        break;
    default:
        break;
    }
}
} // namespace

void drawEntity(Session& s, int row, const DrawOptions& options) {
    EntityDrawer(s, options).draw(s.common.entities, row);
}

void drawSymbolReference(Session& s, const SymbolReference& reference, const DrawOptions& options) {
    EntityDrawer(s, options).drawSymbolReference(reference);
}

} // namespace quelmar
