/*
 * Keeps a grid of character cells, stored row after row, that printing fills and clearing resets.
 * Each cell remembers whether it was written, which decides if the window is empty and how a row
 * is read for a symbol name.
 */
#include "platform/window/text_window.h"

#include "library/drawing_files.h"

#include <algorithm>

namespace quelmar {

void TextWindow::printAt(const text& characters, int row, int column, int16 colour) {
    if (row < 1 || row > rows) {
        return;
    }
    // "ABCDE" at column -1 loses A and B and starts with C in column 1; at column 78 it stops
    // after C in column 80.
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const int at = column + static_cast<int>(i);
        if (at < 1) {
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

// A printed blank counts as written, so a window of blanks is not empty.
bool TextWindow::empty() const {
    return std::none_of(cells.begin(), cells.end(), [](const TextCell& c) { return c.written; });
}

std::optional<int> TextWindow::symbolChoice(int row) const {
    if (row < 1 || row > rows) {
        return std::nullopt;
    }
    text word;
    for (int column = 1; column <= columns; ++column) {
        const TextCell& c = cell(row, column);
        const char ch = c.written ? c.character : ' ';
        if (ch == ' ') {
            // Leading blanks are skipped and the first blank after the word ends it, so "$12  0,0"
            // yields "$12".
            if (!word.empty()) {
                break;
            }
            continue;
        }
        word += ch;
    }
    return symbolNumberOf(word);
}

int TextWindow::rowAt(int y, int height) {
    if (y < 0 || y >= height) {
        return 0;
    }
    // With 500 pixels, y 499 gives 24 + 1 = 25, the last row.
    return static_cast<int>(static_cast<long>(y) * rows / height) + 1;
}

} // namespace quelmar
