#pragma once
// The conversion's step for each keyword of the ENTITIES section and after
// it, on one core or on a slice's.

#include "commands/dxf/group_reader.h"
#include "commands/dxf/import_convert.h"
#include "commands/dxf/import_parts.h"

namespace quelmar {

// A section's start or end, else an entity converted; then a full table is
// saved, or for a slice the end of the entity marked. Always inline, as every
// entity passes through it.
[[gnu::always_inline]] inline void ConvertKeyword(ImportRun& run, DxfKeyword keyword) {
    if (keyword == DxfKeyword::section) {
        run.amongEntities =
            NextPair(run) && run.line == "2" && keywordOf(run.value) == DxfKeyword::entities;
    } else if (keyword == DxfKeyword::endsec) {
        run.amongEntities = false;
    } else {
        ConvertEntity(run, keyword);
    }
    if (run.heldRows != nullptr) [[unlikely]] {
        run.heldRows->marks.push_back(
            {static_cast<std::uint32_t>(run.heldRows->rows.size()), RowMarkKind::entityEnd, 0});
    } else if (run.drawingFull == 1) {
        SavePart(run);
    }
}

} // namespace quelmar
