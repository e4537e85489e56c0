#pragma once
// The text window of the window engine: 80 x 25 character cells laid over the
// drawing, written by selPrintAt and cleared by selClearTextWindow. Rows and
// columns count from 1; whatever falls outside the cells is cut off.
//
// A row that begins with a symbol's name ("$12  0,0 to 30,20", as SYMPLC lists
// the symbol folder) is a choice: a click on it while the prompt line asks
// answers with the symbol's number.

#include "state/common_block.h"

#include <array>
#include <optional>

namespace quelmar {

struct TextCell {
    char character = ' ';
    int16 colour = 7;
    bool written = false;
};

class TextWindow {
public:
    static constexpr int rows = 25;
    static constexpr int columns = 80;

    void printAt(const text& characters, int row, int column, int16 colour);
    void clear(int row, int column, int rowCount, int columnCount);
    void clearAll() { cells = {}; }
    bool empty() const;
    // The symbol whose name begins the row (after any blanks), or nothing.
    std::optional<int> symbolChoice(int row) const;
    // The row shown `y` pixels down an area `height` pixels high, as the
    // window paints its cells; 0 outside the area.
    static int rowAt(int y, int height);

    const TextCell& cell(int row, int column) const {
        return cells[static_cast<std::size_t>((row - 1) * columns + (column - 1))];
    }

private:
    std::array<TextCell, rows * columns> cells{};
};

} // namespace quelmar
