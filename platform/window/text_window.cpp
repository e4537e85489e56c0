/*
 * Keeps the text window's cells in one array, row after row (row 2, column 1 is index 80), with
 * printAt and clear cutting their input to the grid before they index it.
 */
#include "platform/window/text_window.h"

#include <algorithm>

namespace quelmar {

void TextWindow::printAt(const text& characters, int row, int column, int16 colour) {
    if (row < 1 || row > rows) {
        return;
    }
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const int at = column + static_cast<int>(i);
        if (at < 1) {
            // Text that starts left of the grid still shows its tail: from column -1, the third
            // character lands in column 1.
            continue;
        }
        if (at > columns) {
            break;
        }
        cells[static_cast<std::size_t>((row - 1) * columns + (at - 1))] = {characters[i], colour,
                                                                           true};
    }
}

void TextWindow::clear(int row, int column, int rowCount, int columnCount) {
    const int lastRow = std::min(rows, row + rowCount - 1);
    const int lastColumn = std::min(columns, column + columnCount - 1);
    for (int r = std::max(1, row); r <= lastRow; ++r) {
        for (int c = std::max(1, column); c <= lastColumn; ++c) {
            cells[static_cast<std::size_t>((r - 1) * columns + (c - 1))] = {};
        }
    }
}

bool TextWindow::empty() const {
    // A printed blank counts as written, so a window of blanks is not empty until it is cleared.
    return std::none_of(cells.begin(), cells.end(), [](const TextCell& c) { return c.written; });
}

} // namespace quelmar
