#pragma once
// The rows the import writes into the entity table, each at entityCount,
// and what happens when the table is full.

#include "commands/dxf/entity_style.h"
#include "commands/dxf/import_run.h"
#include "state/common_block.h"
#include "state/entity_rows.h"
#include "state/point.h"

#include <span>

namespace quelmar {

// Each row past the last one the table takes overwrites that one, and the
// message says so each time.
void ReportDrawingTooBig(ImportRun& run);
// The row after the one just written; past partRows the drawing is full.
// Inline with AddRow and AddLine, since every entity takes them.
inline void NextRow(ImportRun& run) {
    CommonBlock& c = run.s.common;
    c.entityCount = static_cast<int16>(c.entityCount + 1);
    if (c.entityCount > importLimit::partRows) {
        run.drawingFull = 1;
    }
    if (c.entityCount > importLimit::lastRow) [[unlikely]] {
        ReportDrawingTooBig(run);
    }
}
inline void AddRow(ImportRun& run, const EntityRow& row) {
    if (run.heldRows != nullptr) [[unlikely]] {
        run.heldRows->rows.push_back(row);
        return;
    }
    CommonBlock& common = run.s.common;
    common.entities.setRowBytes(common.entityCount, row);
    NextRow(run);
}
inline void AddRows(ImportRun& run, std::span<const EntityRow> rows) {
    for (const EntityRow& row : rows) {
        AddRow(run, row);
    }
}
// The rows of a text from row `first` on (first + rows - 1 within the last row):
// the first two count as rows added, so the 6000-row limit of a part applies
// to them.
inline void TakeTextRows(ImportRun& run, int first, int rows) {
    NextRow(run);
    NextRow(run);
    run.s.common.entityCount = static_cast<int16>(first + rows);
}
// Whether a text of `rows` rows from row `first` is kept: whole or not at all.
// Its rows after the second go past NextRow, so they must not reach beyond the
// last row; the message says when it is not kept.
bool TextFits(ImportRun& run, int first, int rows);
// A line row of class 1 in the entity's style.
inline void AddLine(ImportRun& run, const EntityStyle& style, Point from, Point to) {
    AddRow(run, lineRow({StyleAttributes(entityClass::line, style, 1), from, to}));
}

} // namespace quelmar
