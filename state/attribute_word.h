#pragma once
// The attribute word in column 1 of an entity's first row, and the angle word in
// column 1 of an arc's second row.

#include "state/mbf.h"

namespace quelmar {

namespace entityClass {
inline constexpr int line = 1;
inline constexpr int circle = 2;
inline constexpr int arc3 = 3;
inline constexpr int arc = 4;
inline constexpr int symbolInsert = 6;
inline constexpr int symbolFromTable = 7;
inline constexpr int text = 8;
inline constexpr int dimensionLine = 9;
} // namespace entityClass

struct Attributes {
    int entityClass = 0;
    int level = 0;
    int lineType = 0;
    int pen = 0;
    int byte2 = 0;
    int size = 0; // rows that the entity occupies
    bool operator==(const Attributes&) const = default;
};

[[noreturn]] void raiseByteOverflow(int value, const char* what);
// A value as a byte of a word: outside 0..255 is the failure illegal function call.
inline std::uint8_t checkedByte(int value, const char* what) {
    if (value < 0 || value > 255) [[unlikely]] {
        raiseByteOverflow(value, what);
    }
    return static_cast<std::uint8_t>(value);
}

// Four bytes of a word; a byte outside 0..255 is the failure illegal function call.
Cell packWordBytes(int byte0, int byte1, int byte2, int byte3);

// Bytes 15 * class + level, 15 * line type + pen, byte 2, rows; a byte outside
// 0..255 is the failure illegal function call.
// Inline, since the import packs one for every entity.
inline Cell packAttributes(const Attributes& a) {
    return {checkedByte(15 * a.entityClass + a.level, "class and level"),
            checkedByte(15 * a.lineType + a.pen, "line type and pen"),
            checkedByte(a.byte2, "attribute byte 2"), checkedByte(a.size, "row count")};
}

// A level of 0 reads as 15 with the class one less; a pen of 0 reads as 1.
Attributes decodeAttributes(const Cell& word);

// The rows an entity needs beyond its first, by class: one for arcs, circles
// and symbol inserts, the character rows for a text and for a dimension line
// with its text.
int rowsAfterFirst(const Attributes& attributes);

// A line type or pen as it goes to the engine: a value outside 1..8 becomes 1.
int forcedIntoPenRange(int value);

struct AngleWord {
    float startDegrees = 0;
    float endDegrees = 0;
    bool operator==(const AngleWord&) const = default;
};

// Each angle as whole tenths of a degree T, stored as T div 100 and T mod 100.
Cell packAngleWord(float startDegrees, float endDegrees);
AngleWord decodeAngleWord(const Cell& word);

} // namespace quelmar
