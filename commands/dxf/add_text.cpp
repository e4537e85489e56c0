/*
 * Lays out one text and writes it as a block of rows, either straight into the entity table or,
 * when run.heldRows is set, into the held list with a mark that keeps the block together. Both
 * ways share the same geometry and differ only in the limit check and in where the rows end up.
 */
#include "commands/dxf/import_convert.h"

#include "commands/dxf/import_rows.h"
#include "library/library.h"
#include "state/stored_text.h"

namespace quelmar {

void AddText(ImportRun& run, const EntityStyle& style, int font, const TextPlacement& at,
             double oblique, bool turnedOver, std::string_view characters) {
    CommonBlock& c = run.s.common;
    const int n = CountedTextLength(characters);
    if (n == 0) {
        return;
    }
    const int rows = textRowsOf(n);
    // Held rows are looked at for the limit when they go into the table; the
    // table is not this core's to read.
    const int first = run.heldRows == nullptr ? c.entityCount : 0;
    // Asked before this function writes a row, so a text that does not fit is left out whole and
    // not cut off.
    if (run.heldRows == nullptr && !TextFits(run, first, rows)) {
        return;
    }
    TextLines lines =
        textLinesOf({precise(at.start), at.height, at.width, at.rotation, oblique}, n, c.piValue);
    // A turned-over plane runs x the other way from the start.
    if (turnedOver) {
        // Mirrors the base line about its start: a start at x 10 with an end at 30 gets its end at
        // -10. The up vector is an offset, so its x only changes sign; every y stays.
        lines.end.x = 2.0 * at.start.x - lines.end.x;
        lines.up.x = -lines.up.x;
    }
    const double x = at.start.x, y = at.start.y;
    const real32 x2 = checkedReal(lines.end.x);
    const real32 y2 = checkedReal(lines.end.y);
    const double ux = lines.up.x, uy = lines.up.y;
    const StoredText stored{at.start,
                            {x2, y2},
                            {checkedReal(x + ux), checkedReal(y + uy)},
                            {checkedReal(x2 + ux), checkedReal(y2 + uy)},
                            checkedReal(at.width),
                            checkedReal(at.height),
                            std::string(characters.substr(0, static_cast<std::size_t>(n)))};
    const Attributes attributes{entityClass::text, style.level, font, style.pen, 0, 0};
    if (run.heldRows != nullptr) {
        // A scratch table of just this text's size, filled from row 1, lets writeStoredText serve
        // both ways.
        EntityTable written(rows);
        writeStoredText(written, 1, attributes, stored, rows);
        HeldRows& held = *run.heldRows;
        // The mark takes the list's size before the rows are pushed, so it points at the text's
        // first row.
        held.marks.push_back({static_cast<std::uint32_t>(held.rows.size()), RowMarkKind::wholeText,
                              static_cast<std::uint16_t>(rows)});
        for (int row = 1; row <= rows; ++row) {
            held.rows.push_back(written.rowBytes(row));
        }
        return;
    }
    writeStoredText(c.entities, first, attributes, stored, rows);
    TakeTextRows(run, first, rows);
}

} // namespace quelmar
