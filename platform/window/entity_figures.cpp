#include "platform/window/entity_figures.h"

#include "frame/dimension_arrows.h"
#include "frame/symbol_copies.h"
#include "frame/symbol_reference_entities.h"
#include "state/drawing_rows.h"
#include "state/entity_rows.h"
#include "state/stored_text.h"

namespace quelmar {

namespace {
// As the commands convert: the product in single precision, then rounded to
// the nearest with a half to even; held to the engine range, as the engine
// clips what lies beyond it.
int16 units(const CommonBlock& c, real32 millimetres) {
    return clampedEngineUnits(static_cast<double>(millimetres * c.engineScale));
}

Figure lineOf(const CommonBlock& c, Point from, Point to, int lineType, int pen) {
    Figure f;
    f.kind = FigureKind::line;
    f.x1 = units(c, from.x);
    f.y1 = units(c, from.y);
    f.x2 = units(c, to.x);
    f.y2 = units(c, to.y);
    // Line type and pen are both forced into the pen range before they are narrowed to int16, so a
    // stray stored value cannot wrap.
    f.lineType = static_cast<int16>(forcedIntoPenRange(lineType));
    f.pen = static_cast<int16>(forcedIntoPenRange(pen));
    return f;
}

Figure lineOf(const CommonBlock& c, const EntityTable& t, int row) {
    const LineEntity line = readLine(t, row);
    return lineOf(c, line.from, line.to, line.attributes.lineType, line.attributes.pen);
}

Figure arcOf(const CommonBlock& c, const EntityTable& t, int row) {
    const ArcEntity arc = readArc(t, row);
    // The geometry decides between circle and arc, not the entity class: the three classes sent
    // here are treated alike. A full circle leaves the end points of the figure at their defaults.
    const bool fullCircle = isFullCircle(arc);
    Figure f;
    f.kind = fullCircle ? FigureKind::circle : FigureKind::arc;
    f.cx = units(c, arc.centre.x);
    f.cy = units(c, arc.centre.y);
    f.r = units(c, arcRadius(arc));
    if (!fullCircle) {
        f.x1 = units(c, arc.start.x);
        f.y1 = units(c, arc.start.y);
        f.x2 = units(c, arc.end.x);
        f.y2 = units(c, arc.end.y);
    }
    f.lineType = static_cast<int16>(forcedIntoPenRange(arc.attributes.lineType));
    f.pen = static_cast<int16>(forcedIntoPenRange(arc.attributes.pen));
    return f;
}

Figure textOf(const CommonBlock& c, const EntityTable& t, int row, const Attributes& a) {
    const StoredText stored = readStoredText(t, row, a.byte2, a.size);
    const TextDirection d = directionOf(stored);
    Figure f;
    f.kind = FigureKind::lettering;
    f.x1 = units(c, stored.start.x);
    f.y1 = units(c, stored.start.y);
    f.characters = stored.characters;
    f.style.width = units(c, stored.width);
    f.style.height = units(c, stored.height);
    // For a text, the line type attribute holds the font, so it is not forced into the pen range
    // as it is for lines and arcs.
    f.style.font = static_cast<int16>(a.lineType);
    // The direction parts are fractions, scaled by engineDirectionUnit to fit whole numbers; they
    // are not lengths, so the drawing's scale stays out of it.
    f.style.sine = clampedEngineUnits(d.sine * engineDirectionUnit);
    f.style.cosine = clampedEngineUnits(d.cosine * engineDirectionUnit);
    f.style.slant = clampedEngineUnits(d.slant * engineDirectionUnit);
    f.pen = static_cast<int16>(forcedIntoPenRange(a.pen));
    return f;
}

// One drawing's figures, with the symbols of its references opened once.
struct Drawing {
    std::vector<Figure>& out;
    const CommonBlock& c;
    SymbolReferenceEntities references;
};

void addEntity(Drawing& d, const EntityTable& t, int row, const Attributes& a);

// A symbol of the host's symbol table at its place, entity by entity.
void addSymbol(Drawing& d, const SymbolFromTable& insert) {
    for (const SymbolCopy& copy : symbolCopies(d.c, insert)) {
        EntityTable rows(static_cast<int>(copy.rows.size()));
        for (int k = 1; k <= rows.rows(); ++k) {
            rows.setRowBytes(k, copy.rows[static_cast<std::size_t>(k - 1)]);
        }
        addEntity(d, rows, 1, copy.attributes);
    }
}

// A reference of the drawing as the entities of its symbol, none of which is
// a reference again.
void addReference(Drawing& d, const SymbolReference& reference) {
    const MappedEntities& mapped = d.references.of(reference);
    for (const MappedEntity& e : mapped.entities) {
        addEntity(d, mapped.rows, e.row, e.attributes);
    }
}

// The arrows of a dimension line: the host's symbols, as MEASLN draws them.
void addArrows(Drawing& d, const LineEntity& line) {
    for (const DimensionArrow& arrow :
         arrowsOfCode(line.attributes.byte2, line.from, line.to, d.c.piValue)) {
        if (const std::optional<SymbolFromTable> insert =
                arrowInsertOf(d.c, arrow, line.attributes.level)) {
            addSymbol(d, *insert);
        }
    }
}

void addEntity(Drawing& d, const EntityTable& t, int row, const Attributes& a) {
    std::vector<Figure>& out = d.out;
    const CommonBlock& c = d.c;
    switch (a.entityClass) {
    case entityClass::line:
        out.push_back(lineOf(c, t, row));
        break;
    case entityClass::circle:
    case entityClass::arc3:
    case entityClass::arc:
        out.push_back(arcOf(c, t, row));
        break;
    case entityClass::symbolInsert:
        if (&t == &c.entities) {
            addReference(d, readSymbolReference(t, row));
        }
        break;
    case entityClass::text:
        if (a.size >= textRowsAtLeast) {
            out.push_back(textOf(c, t, row, a));
        }
        break;
    // Drawn from the drawing's rows only, so that no symbol can draw itself
    // again.
    case entityClass::symbolFromTable:
        if (&t == &c.entities) {
            addSymbol(d, readSymbolFromTable(t, row));
        }
        break;
    case entityClass::dimensionLine: {
        out.push_back(lineOf(c, t, row));
        if (const auto text = dimensionTextOf(t, row, a)) {
            out.push_back(textOf(c, t, row + 1, *text));
        }
        // A dimension line within a symbol has no arrows of its own, so that
        // no symbol can draw itself again.
        if (&t == &c.entities) {
            addArrows(d, readLine(t, row));
        }
        break;
    }
    default:
        break;
    }
}
} // namespace

std::vector<Figure> entityFigures(const CommonBlock& c, SymbolShelf& symbols) {
    std::vector<Figure> out;
    Drawing d{.out = out, .c = c, .references = SymbolReferenceEntities(c, symbols)};
    forEachShownEntity(c, [&](int row, const Attributes& a) { addEntity(d, c.entities, row, a); });
    return out;
}

} // namespace quelmar
