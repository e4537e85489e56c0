#include "commands/dxf/import_run.h"
#include "state/attribute_word.h"

namespace quelmar {

void ReadCorners(ImportRun& run, std::array<Point, 4>& corners, EntityStyle& style) {
    int code = 0;
    while (NextGroup(run, code)) {
        if (code >= 10 && code <= 13) {
            corners[static_cast<std::size_t>(code - 10)].x = run.pointX(run.value);
        } else if (code >= 20 && code <= 23) {
            corners[static_cast<std::size_t>(code - 20)].y = run.pointY(run.value);
        } else {
            ApplyStyleGroup(code, run.value, style);
        }
    }
}

void AddCornerLines(ImportRun& run, const std::array<Point, 4>& corners, const EntityStyle& style,
                    std::initializer_list<CornerSide> sides) {
    const Cell word = StyleWord(entityClass::line, style, 1);
    for (const auto& [from, to] : sides) {
        AddRow(run, word, corners[from].x, corners[from].y, corners[to].x, corners[to].y);
    }
}

} // namespace quelmar
