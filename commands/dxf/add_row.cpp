#include "commands/dxf/import_run.h"

namespace quelmar {

void AddRow(ImportRun& run, const Cell& word, real32 a, real32 b, real32 c, real32 d) {
    CommonBlock& common = run.s.common;
    common.entities.setRowBytes(common.entityCount,
                                {word, floatToMbf(a), floatToMbf(b), floatToMbf(c), floatToMbf(d)});
    NextRow(run);
}

} // namespace quelmar
