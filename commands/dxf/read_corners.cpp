/*
 * Reads an entity's four corners and its style from the groups, and draws the sides picked by the
 * caller as lines between those corners.
 */
#include "commands/dxf/import_convert.h"

#include "commands/dxf/group_reader.h"
#include "commands/dxf/import_rows.h"

namespace quelmar {

void ReadCorners(ImportRun& run, std::array<Point, 4>& corners, EntityStyle& style) {
    int code = 0;
    while (NextGroup(run, code)) {
        // Code 12 is the x of corners[2] and 22 its y; a corner without groups keeps the caller's
        // value.
        if (code >= 10 && code <= 13) {
            corners[static_cast<std::size_t>(code - 10)].x = run.pointX(run.value);
        } else if (code >= 20 && code <= 23) {
            corners[static_cast<std::size_t>(code - 20)].y = run.pointY(run.value);
        } else {
            ApplyStyleGroup(code, run.value, style, run.layerLevels);
        }
    }
}

void AddCornerLines(ImportRun& run, const std::array<Point, 4>& corners, const EntityStyle& style,
                    std::initializer_list<CornerSide> sides) {
    for (const auto& [from, to] : sides) {
        AddLine(run, style, corners[from], corners[to]);
    }
}

} // namespace quelmar
