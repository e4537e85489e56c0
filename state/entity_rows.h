#pragma once
// Entities as the entity table stores them, written and read in one place.
// Each kind has its rows as values (for writers that place rows one by one,
// as the import does), a writer and a reader that take the table and any row:
// drawing rows, or the working rows beyond entityCapacity.

#include "state/attribute_word.h"
#include "state/entity_table.h"
#include "state/point.h"

#include <array>
#include <string>

namespace quelmar {

// One row: the attribute word and the two end points, in the order given. A
// dimension line's first row has the same form (class 9, the arrow code in
// byte 2, its text rows counted in byte 3).
struct LineEntity {
    Attributes attributes;
    Point from, to;
    bool operator==(const LineEntity&) const = default;
};

// A row of a word and two points.
inline EntityRow rowOf(const Cell& word, Point first, Point second) {
    return {word, floatToMbf(first.x), floatToMbf(first.y), floatToMbf(second.x),
            floatToMbf(second.y)};
}

// Inline, since the import writes one for every line it reads.
inline EntityRow lineRow(const LineEntity& line) {
    return rowOf(packAttributes(line.attributes), line.from, line.to);
}
void writeLine(EntityTable& table, int row, const LineEntity& line);
LineEntity readLine(const EntityTable& table, int row);

// Two rows: the attribute word, the start and end points; the angle word, the
// centre and a third point on the arc (classes 2, 3 and 4).
struct ArcEntity {
    Attributes attributes;
    Point start, end;
    AngleWord angles;
    Point centre, third;
    bool operator==(const ArcEntity&) const = default;
};

std::array<EntityRow, 2> arcRows(const ArcEntity& arc);
void writeArc(EntityTable& table, int row, const ArcEntity& arc);
ArcEntity readArc(const EntityTable& table, int row);

// A full circle (class 2) as the import writes one: start and end at the
// point due east (x `eastX`), angles 0 to 360, the third point due west (x
// `westX`). The caller works out the two x values, as its own range checks
// ask.
ArcEntity circleEntity(const Attributes& attributes, Point centre, real32 eastX, real32 westX);

// Equal start and end points, or equal start and end angles.
bool isFullCircle(const ArcEntity& arc);
// The distance from the start point to the centre.
real32 arcRadius(const ArcEntity& arc);

// The symbol reference of the import (class 6), two rows. Row 1: class and
// level, the rotation in tenths of a degree as div 100 and mod 100 in bytes 1
// and 2; the insertion point and the x and y scales. Row 2: the symbol's name
// in four characters; the corners of a box around the insertion point.
struct SymbolReference {
    int level = 1;
    int rotationTenths = 0; // 0..3600
    Point insertion;
    real32 xScale = 1, yScale = 1;
    std::string name;
    Point boxLow, boxHigh;
    bool operator==(const SymbolReference&) const = default;
};

std::array<EntityRow, 2> symbolReferenceRows(const SymbolReference& symbol);
void writeSymbolReference(EntityTable& table, int row, const SymbolReference& symbol);
SymbolReference readSymbolReference(const EntityTable& table, int row);

// A symbol of the host's symbol table drawn at a place (class 7), two rows.
// Row 1: class and level, the symbol number in byte 1; the insertion point
// and the x and y scales. Row 2: the angle in degrees; (0, 0); the symbol's
// base point.
struct SymbolFromTable {
    int level = 1;
    int symbol = 0; // row of symbolRows and symbolTable
    Point insertion;
    real32 xScale = 1, yScale = 1;
    real32 degrees = 0;
    Point base;
    bool operator==(const SymbolFromTable&) const = default;
};

std::array<EntityRow, 2> symbolFromTableRows(const SymbolFromTable& symbol);
void writeSymbolFromTable(EntityTable& table, int row, const SymbolFromTable& symbol);
SymbolFromTable readSymbolFromTable(const EntityTable& table, int row);

} // namespace quelmar
