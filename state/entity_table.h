#pragma once
// The drawing's entity table: rows numbered from 1 of five 4-byte cells. Column 1
// holds a word (attribute, angle or name bytes) or a real; columns 2 to 5 hold
// reals. Cells keep their bytes as drawing files store them; code reads and
// writes them only through these typed accessors.

#include "state/mbf.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quelmar {

// Rows 1 to 9 hold the drawing's header; its entities start at this row.
inline constexpr int firstDrawingRow = 10;

using EntityRow = std::array<Cell, 5>;
// Rows lie one after the other without padding, as drawing files store them.
static_assert(sizeof(EntityRow) == 20);

class EntityTable {
public:
    explicit EntityTable(int rows = 0) : rowCells(static_cast<std::size_t>(rows)) {}

    int rows() const { return static_cast<int>(rowCells.size()); }

    float real(int row, int column) const { return mbfToFloat(cell(row, column)); }
    void setReal(int row, int column, float value) { cell(row, column) = floatToMbf(value); }

    const Cell& word(int row, int column) const { return cell(row, column); }
    void setWord(int row, int column, const Cell& bytes) { cell(row, column) = bytes; }

    // Four characters in one cell, blank-filled.
    std::string characters(int row, int column) const;
    void setCharacters(int row, int column, const std::string& fourChars);

    const EntityRow& rowBytes(int row) const { return rowCells[checkedRow(row)]; }
    void setRowBytes(int row, const EntityRow& bytes) { rowCells[checkedRow(row)] = bytes; }
    // The stored bytes of rows first to last (at least one row), as a drawing
    // file holds them.
    std::span<const std::uint8_t> rowsBytes(int first, int last) const {
        const std::size_t start = checkedRow(first);
        const std::size_t end = checkedRow(last < first ? 0 : last) + 1;
        return {reinterpret_cast<const std::uint8_t*>(rowCells.data() + start),
                (end - start) * sizeof(EntityRow)};
    }

    bool isCleared(int row) const;
    void clearRow(int row) { rowCells[checkedRow(row)] = EntityRow{}; }

private:
    // Checked on every access, so kept inline; the failure itself is out of line.
    std::size_t checkedRow(int row) const {
        if (row < 1 || row > rows()) [[unlikely]] {
            rowOutOfRange(row);
        }
        return static_cast<std::size_t>(row - 1);
    }
    static std::size_t checkedColumn(int column) {
        if (column < 1 || column > 5) [[unlikely]] {
            columnOutOfRange(column);
        }
        return static_cast<std::size_t>(column - 1);
    }
    [[noreturn]] static void rowOutOfRange(int row);
    [[noreturn]] static void columnOutOfRange(int column);
    Cell& cell(int row, int column) { return rowCells[checkedRow(row)][checkedColumn(column)]; }
    const Cell& cell(int row, int column) const {
        return rowCells[checkedRow(row)][checkedColumn(column)];
    }

    std::vector<EntityRow> rowCells;
};

} // namespace quelmar
