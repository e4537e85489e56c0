#pragma once
// A text as the entity table stores it, read back: the rows of a text entity
// or of a dimension's text. Row r holds the start point and the end of the
// base line; row r + 1 the width of a character in column 1 and the slanted
// up point in columns 2 and 3; row r + 2 the height in column 1; the
// characters follow, four to a cell, from column 2 of row r + 2.

#include "state/entity_table.h"

#include <string>

namespace quelmar {

struct StoredText {
    double sine = 0, cosine = 1;  // of the base line's direction
    double slant = 0;             // the lean of the characters, as a tangent
    double width = 0, height = 0; // of a character, in millimetres
    std::string characters;
};

// `count` characters (byte 2 of the attribute word) in `rows` rows (byte 3).
StoredText readStoredText(const EntityTable& table, int row, int count, int rows);

} // namespace quelmar
