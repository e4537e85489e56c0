/*
 * Keeps a table's cells row after row in one vector and turns a row and column into a position
 * there once both are checked. A default table has no rows, so any access to it fails.
 */
#pragma once
// Tables of the COMMON block: rectangular arrays whose rows and columns are
// numbered from 1. An index outside the table is the failure subscript out of range.

#include "runtime/failure.h"

#include <cstddef>
#include <string>
#include <vector>

namespace quelmar {

// T cannot be bool: std::vector<bool> packs its elements and has no T& for operator() to return.
template <class T> class Table {
public:
    Table() = default;
    Table(int rows, int columns, bool oneDimensional)
        : rowCount(rows), columnCount(columns), isVector(oneDimensional),
          cells(static_cast<std::size_t>(rows * columns), T{}) {}

    static Table vector(int rows) { return Table(rows, 1, true); }
    static Table matrix(int rows, int columns) { return Table(rows, columns, false); }

    // Leaving out the column suits a vector; on a matrix it means column 1.
    T& operator()(int row, int column = 1) { return cells[index(row, column)]; }
    const T& operator()(int row, int column = 1) const { return cells[index(row, column)]; }

    int rows() const { return rowCount; }
    int columns() const { return columnCount; }
    bool oneDimensional() const { return isVector; }
    void fill(const T& value) { cells.assign(cells.size(), value); }

private:
    std::size_t index(int row, int column) const {
        if (row < 1 || row > rowCount || column < 1 || column > columnCount) {
            raiseFailure(failure::subscriptOutOfRange, "table index (" + std::to_string(row) +
                                                           ", " + std::to_string(column) +
                                                           ") outside the table");
        }
        // With 5 columns, (2, 3) is position 1 x 5 + 2 = 7. The column needs its own check, since
        // one past the row's end would land in the next row.
        return static_cast<std::size_t>((row - 1) * columnCount + (column - 1));
    }

    int rowCount = 0;
    int columnCount = 0;
    bool isVector = true;
    std::vector<T> cells;
};

} // namespace quelmar
