#include "commands/dxf/import_run.h"
#include "state/attribute_word.h"

namespace quelmar {

void Convert3dFace(ImportRun& run) {
    EntityStyle style;
    std::array<Point, 4>& p = run.carried.face;
    ReadCorners(run, p, style);
    const Cell word = StyleWord(entityClass::line, style, 1);
    AddRow(run, word, p[0].x, p[0].y, p[1].x, p[1].y);
    AddRow(run, word, p[2].x, p[2].y, p[3].x, p[3].y);
}

} // namespace quelmar
