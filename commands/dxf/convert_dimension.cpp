#include "commands/dxf/import_convert.h"

#include "commands/dxf/group_reader.h"
#include "runtime/number_forms.h"

namespace quelmar {

// The lines, arrows and text of a DIMENSION are the entities of the block it
// names (an anonymous block such as *D1), drawn where they stand: the block's
// geometry is in world coordinates, so the reference goes at group 12 (the
// origin when missing), at scale 1 and angle 0, and the dimension's own
// plane is not applied again.
bool ConvertDimension(ImportRun& run) {
    EntityStyle style;
    style.level = referenceLevel;
    text block;
    BlockPlacement at;
    int code = 0;
    while (NextGroup(run, code)) {
        switch (code) {
        case 8:
            ApplyStyleGroup(code, run.value, style, run.layerLevels);
            break;
        case 2:
            block = run.value;
            break;
        case 12:
            at.point.x = realNumber(run.value);
            break;
        case 22:
            at.point.y = realNumber(run.value);
            break;
        default:
            break;
        }
    }
    return AddBlockReference(run, style, block, at);
}

} // namespace quelmar
