#include "platform/window/entity_figures.h"

#include "state/drawing_rows.h"
#include "state/entity_rows.h"
#include "state/stored_text.h"

namespace quelmar {

namespace {
constexpr int textRowsAtLeast = 3; // the base line, the top line and one row of characters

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
    f.lineType = static_cast<int16>(forcedIntoPenRange(lineType));
    f.pen = static_cast<int16>(forcedIntoPenRange(pen));
    return f;
}

Figure lineOf(const CommonBlock& c, int row) {
    const LineEntity line = readLine(c.entities, row);
    return lineOf(c, line.from, line.to, line.attributes.lineType, line.attributes.pen);
}

Figure arcOf(const CommonBlock& c, int row) {
    const ArcEntity arc = readArc(c.entities, row);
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

Figure textOf(const CommonBlock& c, int row, const Attributes& a) {
    const StoredText stored = readStoredText(c.entities, row, a.byte2, a.size);
    const TextDirection d = directionOf(stored);
    Figure f;
    f.kind = FigureKind::lettering;
    f.x1 = units(c, stored.start.x);
    f.y1 = units(c, stored.start.y);
    f.characters = stored.characters;
    f.style.width = units(c, stored.width);
    f.style.height = units(c, stored.height);
    f.style.font = static_cast<int16>(a.lineType);
    f.style.sine = clampedEngineUnits(d.sine * engineDirectionUnit);
    f.style.cosine = clampedEngineUnits(d.cosine * engineDirectionUnit);
    f.style.slant = clampedEngineUnits(d.slant * engineDirectionUnit);
    f.pen = static_cast<int16>(forcedIntoPenRange(a.pen));
    return f;
}

void addEntity(std::vector<Figure>& out, const CommonBlock& c, int row, const Attributes& a) {
    switch (a.entityClass) {
    case entityClass::line:
        out.push_back(lineOf(c, row));
        break;
    case entityClass::circle:
    case entityClass::arc3:
    case entityClass::arc:
        out.push_back(arcOf(c, row));
        break;
    case entityClass::symbolInsert: {
        const SymbolReference symbol = readSymbolReference(c.entities, row);
        const Point low = symbol.boxLow, high = symbol.boxHigh;
        out.push_back(lineOf(c, low, {high.x, low.y}, 1, 1));
        out.push_back(lineOf(c, {high.x, low.y}, high, 1, 1));
        out.push_back(lineOf(c, high, {low.x, high.y}, 1, 1));
        out.push_back(lineOf(c, {low.x, high.y}, low, 1, 1));
        break;
    }
    case entityClass::text:
        if (a.size >= textRowsAtLeast) {
            out.push_back(textOf(c, row, a));
        }
        break;
    case entityClass::dimensionLine: {
        out.push_back(lineOf(c, row));
        if (a.size <= 1) {
            break;
        }
        // The text rows that follow are laid out as a text's.
        const Attributes t = decodeAttributes(c.entities.word(row + 1, 1));
        if (t.size >= textRowsAtLeast && t.size <= a.size - 1) {
            out.push_back(textOf(c, row + 1, t));
        }
        break;
    }
    default:
        break;
    }
}
} // namespace

std::vector<Figure> entityFigures(const CommonBlock& c) {
    std::vector<Figure> out;
    forEachShownEntity(c, [&](int row, const Attributes& a) { addEntity(out, c, row, a); });
    return out;
}

} // namespace quelmar
