/*
 * Stores a row at entityCount, then calls NextRow to move on.
 */
#include "commands/dxf/import_run.h"

namespace quelmar {

void AddRow(ImportRun& run, const EntityRow& row) {
    CommonBlock& common = run.s.common;
    common.entities.setRowBytes(common.entityCount, row);
    NextRow(run);
}

} // namespace quelmar
