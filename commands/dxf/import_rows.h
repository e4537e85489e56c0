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
    CommonBlock& common = run.s.common;
    common.entities.setRowBytes(common.entityCount, row);
    NextRow(run);
}
inline void AddRows(ImportRun& run, std::span<const EntityRow> rows) {
    for (const EntityRow& row : rows) {
        AddRow(run, row);
    }
}
// A line row of class 1 in the entity's style.
inline void AddLine(ImportRun& run, const EntityStyle& style, Point from, Point to) {
    AddRow(run, lineRow({StyleAttributes(entityClass::line, style, 1), from, to}));
}

} // namespace quelmar
