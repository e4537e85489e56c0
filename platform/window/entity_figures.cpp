#include "platform/window/entity_figures.h"

#include "state/attribute_word.h"
#include "state/stored_text.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {
constexpr int firstDrawingRow = 10;
constexpr double directionUnit = 32768;

int16 clamped(double value) {
    return static_cast<int16>(std::nearbyint(std::clamp(value, -32768.0, 32767.0)));
}

struct RowReader {
    const CommonBlock& c;
    int row;
    double mm(int offset, int column) const { return c.entities.real(row + offset, column); }
    // As the commands convert: the product in single precision, then rounded
    // to the nearest with a half to even.
    int16 at(int offset, int column) const {
        return clamped(static_cast<double>(c.entities.real(row + offset, column) * c.engineScale));
    }
    int16 length(double millimetres) const {
        return clamped(static_cast<double>(static_cast<real32>(millimetres) * c.engineScale));
    }
};

Figure lineOf(int16 x1, int16 y1, int16 x2, int16 y2, int lineType, int pen) {
    Figure f;
    f.kind = FigureKind::line;
    f.x1 = x1;
    f.y1 = y1;
    f.x2 = x2;
    f.y2 = y2;
    f.lineType = static_cast<int16>(lineType);
    f.pen = static_cast<int16>(pen);
    return f;
}

// Row 1 holds the start and end points, row 2 the centre: the radius is the
// distance from the start point to the centre.
Figure arcOf(const RowReader& r, const Attributes& a, bool fullCircle) {
    Figure f;
    f.kind = fullCircle ? FigureKind::circle : FigureKind::arc;
    f.cx = r.at(1, 2);
    f.cy = r.at(1, 3);
    f.r = r.length(std::hypot(r.mm(0, 2) - r.mm(1, 2), r.mm(0, 3) - r.mm(1, 3)));
    if (!fullCircle) {
        f.x1 = r.at(0, 2);
        f.y1 = r.at(0, 3);
        f.x2 = r.at(0, 4);
        f.y2 = r.at(0, 5);
    }
    f.lineType = static_cast<int16>(a.lineType);
    f.pen = static_cast<int16>(a.pen);
    return f;
}

Figure textOf(const RowReader& r, const Attributes& a) {
    const StoredText stored = readStoredText(r.c.entities, r.row, a.byte2, a.size);
    Figure f;
    f.kind = FigureKind::lettering;
    f.x1 = r.at(0, 2);
    f.y1 = r.at(0, 3);
    f.characters = stored.characters;
    f.style.width = r.length(stored.width);
    f.style.height = r.length(stored.height);
    f.style.font = static_cast<int16>(a.lineType);
    f.style.sine = clamped(stored.sine * directionUnit);
    f.style.cosine = clamped(stored.cosine * directionUnit);
    f.style.slant = clamped(stored.slant * directionUnit);
    f.pen = static_cast<int16>(a.pen);
    return f;
}

void addEntity(std::vector<Figure>& out, const RowReader& r, const Attributes& a) {
    switch (a.entityClass) {
    case entityClass::line:
        out.push_back(lineOf(r.at(0, 2), r.at(0, 3), r.at(0, 4), r.at(0, 5), a.lineType, a.pen));
        break;
    case entityClass::circle:
    case entityClass::arc3:
    case entityClass::arc: {
        const AngleWord angles = decodeAngleWord(r.c.entities.word(r.row + 1, 1));
        out.push_back(arcOf(r, a,
                            a.entityClass == entityClass::circle ||
                                angles.startDegrees == angles.endDegrees));
        break;
    }
    case entityClass::symbolInsert: {
        const int16 x1 = r.at(1, 2), y1 = r.at(1, 3), x2 = r.at(1, 4), y2 = r.at(1, 5);
        out.push_back(lineOf(x1, y1, x2, y1, 1, 1));
        out.push_back(lineOf(x2, y1, x2, y2, 1, 1));
        out.push_back(lineOf(x2, y2, x1, y2, 1, 1));
        out.push_back(lineOf(x1, y2, x1, y1, 1, 1));
        break;
    }
    case entityClass::text:
        if (a.size >= 3) {
            out.push_back(textOf(r, a));
        }
        break;
    case entityClass::dimensionLine: {
        out.push_back(lineOf(r.at(0, 2), r.at(0, 3), r.at(0, 4), r.at(0, 5), a.lineType, a.pen));
        // The text rows that follow are laid out as a text's.
        const RowReader textRows{r.c, r.row + 1};
        const Attributes t = decodeAttributes(r.c.entities.word(textRows.row, 1));
        if (a.size > 1 && t.size >= 3 && t.size <= a.size - 1) {
            out.push_back(textOf(textRows, t));
        }
        break;
    }
    default:
        break;
    }
}

bool levelShown(const CommonBlock& c, int level) {
    return level < 1 || level > c.levelOn.rows() || c.levelOn(level) != 0;
}
} // namespace

std::vector<Figure> entityFigures(const CommonBlock& c) {
    std::vector<Figure> out;
    const int end = std::min<int>(c.entityCount, c.entities.rows() + 1);
    int row = firstDrawingRow;
    while (row < end) {
        if (c.entities.isCleared(row)) {
            ++row;
            continue;
        }
        const Attributes a = decodeAttributes(c.entities.word(row, 1));
        if (row + rowsAfterFirst(a) < end && levelShown(c, a.level)) {
            addEntity(out, RowReader{c, row}, a);
        }
        row += std::max(1, a.size);
    }
    return out;
}

} // namespace quelmar
