/*
 * Converts lines, arcs, circles and symbols between their structs and the table's five-column
 * rows, where column 1 holds a packed word and columns 2 to 5 hold two points. A line takes one
 * row and the others two. Writers build complete rows first and then store them, so a value that
 * cannot be packed fails before the table changes. Readers do not check the entity's class, so the
 * caller must pick the matching one.
 */
#include "state/entity_rows.h"

#include <cmath>
#include <span>

namespace quelmar {

namespace {
// Columns 2 and 3, or 4 and 5: one check of the row, as scans read many.
Point pointAt(const EntityTable& table, int row, int column) {
    const EntityRow& cells = table.rowBytes(row);
    const auto first = static_cast<std::size_t>(column - 1);
    return {mbfToFloat(cells[first]), mbfToFloat(cells[first + 1])};
}

void putRows(EntityTable& table, int row, std::span<const EntityRow> rows) {
    for (const EntityRow& bytes : rows) {
        table.setRowBytes(row++, bytes);
    }
}

// Names keep only their first four characters; shorter ones are padded with spaces, which
// readSymbolReference strips again.
Cell nameWord(const std::string& name) {
    Cell word{' ', ' ', ' ', ' '};
    for (std::size_t i = 0; i < word.size() && i < name.size(); ++i) {
        word[i] = static_cast<std::uint8_t>(name[i]);
    }
    return word;
}

constexpr int insertRows = 2;
} // namespace

void writeLine(EntityTable& table, int row, const LineEntity& line) {
    table.setRowBytes(row, lineRow(line));
}

LineEntity readLine(const EntityTable& table, int row) {
    return {decodeAttributes(table.word(row, 1)), pointAt(table, row, 2), pointAt(table, row, 4)};
}

// The angles are stored in whole tenths of a degree, so finer fractions do not survive a write and
// read.
std::array<EntityRow, 2> arcRows(const ArcEntity& arc) {
    return {rowOf(packAttributes(arc.attributes), arc.start, arc.end),
            rowOf(packAngleWord(arc.angles.startDegrees, arc.angles.endDegrees), arc.centre,
                  arc.third)};
}

void writeArc(EntityTable& table, int row, const ArcEntity& arc) {
    putRows(table, row, arcRows(arc));
}

ArcEntity readArc(const EntityTable& table, int row) {
    return {decodeAttributes(table.word(row, 1)),
            pointAt(table, row, 2),
            pointAt(table, row, 4),
            decodeAngleWord(table.word(row + 1, 1)),
            pointAt(table, row + 1, 2),
            pointAt(table, row + 1, 4)};
}

// Start and end are the same east point, which is how isFullCircle recognises the result: its
// angles, 0 and 360, differ.
ArcEntity circleEntity(const Attributes& attributes, Point centre, real32 eastX, real32 westX) {
    const Point east{eastX, centre.y};
    return {attributes, east, east, {0, 360}, centre, {westX, centre.y}};
}

bool isFullCircle(const ArcEntity& arc) {
    return (arc.start.x == arc.end.x && arc.start.y == arc.end.y) ||
           arc.angles.startDegrees == arc.angles.endDegrees;
}

// Measured from the centre to the start point alone; the end point is not consulted.
real32 arcRadius(const ArcEntity& arc) {
    return static_cast<real32>(std::hypot(static_cast<double>(arc.start.x) - arc.centre.x,
                                          static_cast<double>(arc.start.y) - arc.centre.y));
}

std::array<EntityRow, 2> symbolReferenceRows(const SymbolReference& symbol) {
    // The rotation is split in hundreds: 1234 tenths become bytes 12 and 34, read back as 100 * 12
    // + 34. A negative rotation fails in packing. Level 0 would give 15 * 6 = 90, which decodes as
    // class 5, level 15.
    const Cell word =
        packWordBytes(15 * entityClass::symbolInsert + symbol.level, symbol.rotationTenths / 100,
                      symbol.rotationTenths % 100, insertRows);
    return {rowOf(word, symbol.insertion, {symbol.xScale, symbol.yScale}),
            rowOf(nameWord(symbol.name), symbol.boxLow, symbol.boxHigh)};
}

void writeSymbolReference(EntityTable& table, int row, const SymbolReference& symbol) {
    putRows(table, row, symbolReferenceRows(symbol));
}

SymbolReference readSymbolReference(const EntityTable& table, int row) {
    const Cell& word = table.word(row, 1);
    const Point scales = pointAt(table, row, 4);
    std::string name = table.characters(row + 1, 1);
    // For an all-blank name the search gives npos, and npos + 1 wraps to 0, so the whole name is
    // erased.
    name.erase(name.find_last_not_of(' ') + 1);
    return {decodeAttributes(word).level,
            100 * word[1] + word[2],
            pointAt(table, row, 2),
            scales.x,
            scales.y,
            name,
            pointAt(table, row + 1, 2),
            pointAt(table, row + 1, 4)};
}

std::array<EntityRow, 2> symbolFromTableRows(const SymbolFromTable& symbol) {
    const Cell word = packWordBytes(15 * entityClass::symbolFromTable + symbol.level, symbol.symbol,
                                    0, insertRows);
    // Here column 1 is a plain number in degrees, not tenths split over bytes; the reader ignores
    // columns 2 and 3.
    EntityRow second = rowOf(floatToMbf(symbol.degrees), {}, symbol.base);
    return {rowOf(word, symbol.insertion, {symbol.xScale, symbol.yScale}), second};
}

void writeSymbolFromTable(EntityTable& table, int row, const SymbolFromTable& symbol) {
    putRows(table, row, symbolFromTableRows(symbol));
}

SymbolFromTable readSymbolFromTable(const EntityTable& table, int row) {
    const Cell& word = table.word(row, 1);
    const Point scales = pointAt(table, row, 4);
    return {decodeAttributes(word).level,
            word[1],
            pointAt(table, row, 2),
            scales.x,
            scales.y,
            table.real(row + 1, 1),
            pointAt(table, row + 1, 4)};
}

} // namespace quelmar
