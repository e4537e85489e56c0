#include "commands/dxf_export/dxf_export_run.h"
#include "frame/dimension_arrows.h"
#include "frame/symbol_copies.h"
#include "state/drawing_rows.h"
#include "state/line_types.h"
#include "state/pen_colours.h"
#include "state/stored_text.h"

#include <cmath>
#include <numbers>
#include <string>

namespace quelmar {

namespace {
constexpr double degreesPerRadian = 180 / std::numbers::pi;
constexpr int fullTurnTenths = 3600;

// Layer, line type and colour: the level by its number (or its name), line type 1 as the
// layer's (continuous), the pen as the colour number of its look.
void writeStyle(DxfWriter& w, const DxfExportRun& run, int level, int lineType, int pen) {
    w.text(8, run.layerName(level));
    const int type = forcedIntoPenRange(lineType);
    if (type != solidLineType) {
        w.text(6, lineTypeName(type));
    }
    w.integer(62, dxfColourOfPen(pen));
}

void writeLine(DxfWriter& w, const DxfExportRun& run, const LineEntity& line,
               DxfEntityCounts& counts) {
    const Attributes& a = line.attributes;
    w.text(0, "LINE");
    writeStyle(w, run, a.level, a.lineType, a.pen);
    w.real(10, line.from.x);
    w.real(20, line.from.y);
    w.real(11, line.to.x);
    w.real(21, line.to.y);
    ++counts.lines;
}

// The direction of a point from the centre, in degrees 0 up to 360; where the
// angle word holds the same direction as the other end of that range (0 for
// 360 or 360 for 0), that end, so that the word comes back as it was.
double angleOf(Point p, Point centre, double storedDegrees) {
    double degrees =
        std::atan2(static_cast<double>(p.y) - centre.y, static_cast<double>(p.x) - centre.x) *
        degreesPerRadian;
    degrees = degrees < 0 ? degrees + 360 : degrees;
    const long tenths = std::lround(degrees * 10);
    const long stored = std::lround(storedDegrees * 10);
    if (stored - tenths == fullTurnTenths) {
        return std::min(degrees + 360, 360.0);
    }
    if (tenths - stored == fullTurnTenths) {
        return std::max(degrees - 360, 0.0);
    }
    return degrees;
}

// A circle (class 2) as CIRCLE; an arc as ARC from its start to its end point.
void writeArc(DxfWriter& w, const DxfExportRun& run, const ArcEntity& arc,
              DxfEntityCounts& counts) {
    const Attributes& a = arc.attributes;
    const bool circle = a.entityClass == entityClass::circle;
    w.text(0, circle ? "CIRCLE" : "ARC");
    writeStyle(w, run, a.level, a.lineType, a.pen);
    w.real(10, arc.centre.x);
    w.real(20, arc.centre.y);
    w.real(40, arcRadius(arc));
    if (circle) {
        ++counts.circles;
        return;
    }
    w.precise(50, angleOf(arc.start, arc.centre, arc.angles.startDegrees));
    w.precise(51, angleOf(arc.end, arc.centre, arc.angles.endDegrees));
    ++counts.arcs;
}

// Control characters would break the file's lines: they go as blanks.
std::string writableCharacters(std::string characters) {
    for (char& c : characters) {
        if (static_cast<unsigned char>(c) < ' ') {
            c = ' ';
        }
    }
    return characters;
}

// Fitted (group 72 = 5) between the two ends of its base line, so that other
// programs draw it where and as long as the drawing does whatever their font;
// the width factor is the width of a character over the height, and the
// slant's sign is reversed in group 51. The import reads the same rows back.
// The string comes before the insertion point, so that a scan for the point
// passes over it.
void writeText(DxfWriter& w, const DxfExportRun& run, const EntityTable& table, int row,
               const Attributes& a, DxfEntityCounts& counts) {
    constexpr int fitted = 5;
    const StoredText t = readStoredText(table, row, a.byte2, a.size);
    if (t.characters.empty()) {
        return;
    }
    const TextDirection d = directionOf(t);
    double rotation = std::atan2(d.sine, d.cosine) * degreesPerRadian;
    rotation = rotation < 0 ? rotation + 360 : rotation;
    w.text(0, "TEXT");
    w.text(8, run.layerName(a.level));
    w.integer(62, dxfColourOfPen(a.pen));
    w.text(1, writableCharacters(t.characters));
    w.real(10, t.start.x);
    w.real(20, t.start.y);
    w.real(40, t.height);
    if (t.width > 0 && t.height > 0) {
        w.precise(41, static_cast<double>(t.width) / t.height);
    }
    w.precise(50, rotation);
    w.precise(51, d.slant == 0 ? 0.0 : -std::atan(d.slant) * degreesPerRadian);
    // A base line of no length has no direction to fit in.
    if (t.start != t.end) {
        w.integer(72, fitted);
        w.real(11, t.end.x);
        w.real(21, t.end.y);
    }
    ++counts.texts;
}

void writeInsert(DxfWriter& w, const DxfExportRun& run, const SymbolReference& symbol,
                 DxfEntityCounts& counts) {
    w.text(0, "INSERT");
    w.text(8, run.layerName(symbol.level));
    w.text(2, symbol.name);
    w.real(10, symbol.insertion.x);
    w.real(20, symbol.insertion.y);
    w.real(41, symbol.xScale);
    w.real(42, symbol.yScale);
    w.precise(50, symbol.rotationTenths / 10.0);
    ++counts.inserts;
}

void writeEntity(DxfWriter& w, const DxfExportRun& run, const EntityTable& table, int row,
                 const Attributes& a, const text& within, DxfEntityCounts& counts);

// The arrows of a dimension line of the drawing, as the drawing shows them:
// the entities of the host's arrow symbols at its ends, on the dimension's
// level. They are written as those entities, not as blocks, so that every
// program draws them, and the import reads them back as the lines they are
// drafted in, with no symbol files for them.
void writeArrows(DxfWriter& w, const DxfExportRun& run, const EntityTable& table, int row,
                 const Attributes& a, DxfEntityCounts& counts) {
    const LineEntity line = readLine(table, row);
    for (const DimensionArrow& arrow : arrowsOfCode(a.byte2, line.from, line.to, run.c.piValue)) {
        const std::optional<SymbolFromTable> insert = arrowInsertOf(run.c, arrow, a.level);
        if (!insert) {
            continue;
        }
        for (const SymbolCopy& copy : symbolCopies(run.c, *insert)) {
            EntityTable rows(static_cast<int>(copy.rows.size()));
            for (int k = 1; k <= rows.rows(); ++k) {
                rows.setRowBytes(k, copy.rows[static_cast<std::size_t>(k - 1)]);
            }
            Attributes onLevel = copy.attributes;
            onLevel.level = a.level;
            rows.setWord(1, 1, packAttributes(onLevel));
            writeEntity(w, run, rows, 1, onLevel, text(), counts);
        }
    }
}

void writeEntity(DxfWriter& w, const DxfExportRun& run, const EntityTable& table, int row,
                 const Attributes& a, const text& within, DxfEntityCounts& counts) {
    switch (a.entityClass) {
    case entityClass::line:
        writeLine(w, run, readLine(table, row), counts);
        break;
    case entityClass::circle:
    case entityClass::arc3:
    case entityClass::arc:
        writeArc(w, run, readArc(table, row), counts);
        break;
    case entityClass::text:
        if (a.size >= textRowsAtLeast) {
            writeText(w, run, table, row, a, counts);
        }
        break;
    case entityClass::symbolInsert: {
        const SymbolReference symbol = readSymbolReference(table, row);
        if (!symbol.name.empty() && run.cycles.count({within, symbol.name}) == 0) {
            writeInsert(w, run, symbol, counts);
        }
        break;
    }
    case entityClass::dimensionLine:
        writeLine(w, run, readLine(table, row), counts);
        if (const auto t = dimensionTextOf(table, row, a)) {
            writeText(w, run, table, row + 1, *t, counts);
        }
        // Within a symbol a dimension line has no arrows of its own, as the
        // drawing shows it.
        if (&table == &run.c.entities) {
            writeArrows(w, run, table, row, a, counts);
        }
        break;
    default:
        break;
    }
}
} // namespace

void writeDxfEntities(DxfWriter& w, const DxfExportRun& run, const EntityTable& table, int first,
                      int end, const text& within, DxfEntityCounts& counts) {
    forEachEntityIn(table, first, end, [&](int row, const Attributes& a) {
        writeEntity(w, run, table, row, a, within, counts);
    });
}

} // namespace quelmar
