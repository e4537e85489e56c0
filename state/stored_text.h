#pragma once
// A text as the entity table stores it: the rows of a text entity (class 8)
// or of a dimension's text (class 9). Row r holds the attribute word (byte 1
// 15 x font + pen, byte 2 the number of characters, byte 3 the rows), the
// start point and the end of the base line; row r + 1 the width of a
// character, negated, in column 1 and the top line (the base line moved by
// the slanted up vector) in columns 2 to 5; row r + 2 the height, negated, in
// column 1; the characters follow, four to a cell from column 2 of row r + 2,
// the last cell filled up with blanks.

#include "state/attribute_word.h"
#include "state/entity_table.h"
#include "state/point.h"

#include <optional>
#include <string>

namespace quelmar {

struct StoredText {
    Point start, end;             // the base line
    Point topStart, topEnd;       // the top line
    real32 width = 0, height = 0; // of a character, in millimetres
    std::string characters;
    bool operator==(const StoredText&) const = default;
};

// The attribute word takes the class, level, font (in the line type's place)
// and pen from `attributes`, the count of characters and `rows`. Characters
// beyond what the rows hold are left out. The import and the dimension
// texts count the rows of a text each in their own way.
void writeStoredText(EntityTable& table, int row, const Attributes& attributes,
                     const StoredText& stored, int rows);

// `count` characters (byte 2 of the attribute word) in `rows` rows (byte 3).
StoredText readStoredText(const EntityTable& table, int row, int count, int rows);

// A text's rows that hold characters: the base line, the top line and at
// least one row of characters.
inline constexpr int textRowsAtLeast = 3;

// The characters that byte 2 of a text's word can count.
inline constexpr int textCharactersAtMost = 255;

// The rows of a text entity (class 8) of `count` characters as the import
// counts them: three up to 16 characters, one more for each 20 beyond.
int textRowsOf(int count);
// The characters that `rows` rows of a text hold.
int textCharactersIn(int rows);

// A text laid out as a DXF TEXT is: its start point, the height of the
// letters, the width of one character, the direction of the base line and
// the oblique angle (degrees, as DXF's group 51 measures it). The import and
// the text command both lay texts out through it, so that their rows agree.
struct TextLayout {
    PrecisePoint start;
    double height = 0, width = 0;
    double rotation = 0, oblique = 0;
};

// The base line runs `count` widths from the start along the rotation; the
// top line is the base line moved by the up vector, the height leaned by the
// oblique angle with its sign reversed.
struct TextLines {
    PrecisePoint end;
    PrecisePoint up;
};
TextLines textLinesOf(const TextLayout& layout, int count, real32 piValue);

// The width of one character: the height times DXF's width factor, a factor
// of 0 (which would leave no width) taken as 1.
double characterWidthOf(double height, double widthFactor);

// The attribute word of the text rows that follow a dimension line (class 9,
// `line` its attributes), when the line's byte 3 takes them in whole and they
// hold characters.
std::optional<Attributes> dimensionTextOf(const EntityTable& table, int row,
                                          const Attributes& line);

// The direction of the base line and the lean of the characters.
struct TextDirection {
    double sine = 0, cosine = 1;
    double slant = 0; // as a tangent
};
TextDirection directionOf(const StoredText& stored);

} // namespace quelmar
