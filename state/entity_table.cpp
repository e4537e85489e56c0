/*
 * Raises the failures behind the table's inline index checks and moves text in and out of cells
 * byte for byte, without any character set conversion.
 */
#include "state/entity_table.h"

#include "runtime/failure.h"

namespace quelmar {

void EntityTable::rowOutOfRange(int row) {
    raiseFailure(failure::subscriptOutOfRange,
                 "entity row " + std::to_string(row) + " outside the table");
}

void EntityTable::columnOutOfRange(int column) {
    raiseFailure(failure::subscriptOutOfRange,
                 "entity column " + std::to_string(column) + " outside 1..5");
}

std::string EntityTable::characters(int row, int column) const {
    const Cell& bytes = cell(row, column);
    return std::string(bytes.begin(), bytes.end());
}

void EntityTable::setCharacters(int row, int column, const std::string& fourChars) {
    // Starts as blanks, so "AB" is stored as 'A', 'B', ' ', ' '; characters after the fourth are
    // dropped.
    Cell bytes{' ', ' ', ' ', ' '};
    for (std::size_t i = 0; i < bytes.size() && i < fourChars.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(fourChars[i]);
    }
    cell(row, column) = bytes;
}

// Tests the raw bytes, so a row of blanks counts as used and only an all-zero row, as clearRow
// leaves it, is cleared.
bool EntityTable::isCleared(int row) const {
    for (const Cell& bytes : rowBytes(row)) {
        for (std::uint8_t b : bytes) {
            if (b != 0) {
                return false;
            }
        }
    }
    return true;
}

} // namespace quelmar
