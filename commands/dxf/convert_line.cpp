/*
 * Reads one line entity's groups into the run's carried end points, converting each coordinate as
 * it arrives, and adds the line once the groups run out.
 */
#include "commands/dxf/import_convert.h"

#include "commands/dxf/group_reader.h"
#include "commands/dxf/import_rows.h"

namespace quelmar {

void ConvertLine(ImportRun& run) {
    EntityStyle style;
    // References, not copies: a coordinate absent from this entity keeps the value the run already
    // carried, and what is read here stays for later.
    Point& start = run.carried.lineStart;
    Point& end = run.carried.lineEnd;
    int code = 0;
    while (NextGroup(run, code)) {
        switch (code) {
        case 10:
            start.x = run.pointX(run.value);
            break;
        case 20:
            start.y = run.pointY(run.value);
            break;
        case 11:
            end.x = run.pointX(run.value);
            break;
        case 21:
            end.y = run.pointY(run.value);
            break;
        default:
            ApplyStyleGroup(code, run.value, style, run.layerLevels);
            break;
        }
    }
    AddLine(run, style, start, end);
}

} // namespace quelmar
