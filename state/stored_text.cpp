/*
 * Puts a text into consecutive rows of the entity table, reads it back, and does the arithmetic
 * around it. Writer and reader visit the character cells through one shared walk, so both must be
 * given the same row count, at least 3. Two functions convert between characters and rows; two
 * others go from a layout to base line and up vector, and from stored points back to direction and
 * slant.
 */
#include "state/stored_text.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {
constexpr int firstRowCharacters = 16; // four cells after the height
constexpr int laterRowCharacters = 20; // five cells a row
constexpr int firstCharacterRow = 2;   // after the base line and the top line

// Cells that hold characters: from column 2 of the first character row.
template <class Visit> void forEachCharacterCell(int row, int rows, Visit&& visit) {
    // Column 1 of the first character row holds the height, so that row has four character cells
    // and later rows five.
    for (int r = firstCharacterRow; r < rows; ++r) {
        for (int column = r == firstCharacterRow ? 2 : 1; column <= 5; ++column) {
            visit(row + r, column);
        }
    }
}
} // namespace

void writeStoredText(EntityTable& table, int row, const Attributes& attributes,
                     const StoredText& stored, int rows) {
    Attributes word = attributes;
    // Counts the whole string, even characters the rows have no room for; the reader then returns
    // only those it finds.
    word.byte2 = static_cast<int>(stored.characters.size());
    word.size = rows;
    const auto put = [&table](int r, const Cell& first, Point a, Point b) {
        table.setRowBytes(
            r, {first, floatToMbf(a.x), floatToMbf(a.y), floatToMbf(b.x), floatToMbf(b.y)});
    };
    put(row, packAttributes(word), stored.start, stored.end);
    put(row + 1, floatToMbf(-stored.width), stored.topStart, stored.topEnd);
    // Clearing comes before the height is set, which it would wipe, and leaves no earlier bytes in
    // cells past the last character.
    for (int r = firstCharacterRow; r < rows; ++r) {
        table.clearRow(row + r);
    }
    table.setReal(row + firstCharacterRow, 1, -stored.height);
    std::size_t next = 0;
    forEachCharacterCell(row, rows, [&](int r, int column) {
        if (next < stored.characters.size()) {
            table.setCharacters(r, column, stored.characters.substr(next, 4));
            next += 4;
        }
    });
}

StoredText readStoredText(const EntityTable& table, int row, int count, int rows) {
    StoredText t;
    t.start = {table.real(row, 2), table.real(row, 3)};
    t.end = {table.real(row, 4), table.real(row, 5)};
    t.topStart = {table.real(row + 1, 2), table.real(row + 1, 3)};
    t.topEnd = {table.real(row + 1, 4), table.real(row + 1, 5)};
    t.width = std::fabs(table.real(row + 1, 1));
    t.height = std::fabs(table.real(row + firstCharacterRow, 1));
    forEachCharacterCell(row, rows, [&](int r, int column) {
        if (static_cast<int>(t.characters.size()) < count) {
            t.characters += table.characters(r, column);
        }
    });
    // Whole cells were read, so blanks that fill the last one are cut: a count of 6 reads 8
    // characters and keeps 6.
    t.characters.resize(
        std::min<std::size_t>(t.characters.size(), static_cast<std::size_t>(count)));
    return t;
}

std::optional<Attributes> dimensionTextOf(const EntityTable& table, int row,
                                          const Attributes& line) {
    if (line.size <= 1) {
        return std::nullopt;
    }
    const Attributes t = decodeAttributes(table.word(row + 1, 1));
    // The line's size includes its own row: size 4 admits a text of 3 rows, not of 4.
    if (t.size < textRowsAtLeast || t.size > line.size - 1) {
        return std::nullopt;
    }
    return t;
}

int textRowsOf(int count) {
    return count <= firstRowCharacters
               ? textRowsAtLeast
               : textRowsAtLeast +
                     (count - firstRowCharacters + laterRowCharacters - 1) / laterRowCharacters;
}

int textCharactersIn(int rows) {
    return firstRowCharacters + laterRowCharacters * std::max(0, rows - textRowsAtLeast);
}

TextLines textLinesOf(const TextLayout& t, int count, real32 piValue) {
    const double toRadians = static_cast<double>(piValue) / 180.0;
    const double rho = t.rotation * toRadians;
    const double omega = -t.oblique * toRadians;
    const double h = t.height;
    return {
        {t.start.x + count * t.width * std::cos(rho), t.start.y + count * t.width * std::sin(rho)},
        {h * std::cos(rho) * std::tan(omega) - h * std::sin(rho),
         h * std::cos(rho) + h * std::sin(rho) * std::tan(omega)}};
}

double characterWidthOf(double height, double widthFactor) {
    return height * (widthFactor == 0 ? 1 : widthFactor);
}

TextDirection directionOf(const StoredText& t) {
    TextDirection d;
    const double dx = static_cast<double>(t.end.x) - t.start.x;
    const double dy = static_cast<double>(t.end.y) - t.start.y;
    const double base = std::hypot(dx, dy);
    // A base line of no length counts as running along x, which avoids dividing by zero.
    d.sine = base == 0 ? 0 : dy / base;
    d.cosine = base == 0 ? 1 : dx / base;
    // The up vector turned back by the direction is (height x slant, height).
    const double ux = static_cast<double>(t.topStart.x) - t.start.x;
    const double uy = static_cast<double>(t.topStart.y) - t.start.y;
    // Base line (0, 0) to (0, 10) with top start (-5, 1) gives along 1, up 5, slant 0.2.
    const double along = ux * d.cosine + uy * d.sine, up = -ux * d.sine + uy * d.cosine;
    d.slant = up == 0 ? 0 : along / up;
    return d;
}

} // namespace quelmar
