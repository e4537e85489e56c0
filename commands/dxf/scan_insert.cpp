/*
 * Widens the extents by an INSERT's insertion point and, when its block is found, by the block's
 * extents.
 */
#include "commands/dxf/group_reader.h"
#include "commands/dxf/import_scan.h"
#include "commands/dxf/import_slices.h"

namespace quelmar {

void ScanInsert(ImportRun& run, Extents& box) {
    if (!ReadPairsUntil(run, "2")) {
        return;
    }
    std::string_view symbol;
    const int k = FindBlock(run, run.value, symbol);
    if (!ReadPairsUntil(run, "10")) {
        return;
    }
    const double x = realNumber(run.value);
    if (!NextPair(run)) {
        return;
    }
    const double y = realNumber(run.value);
    // x and y are taken first, because ReadTurnedOver reads on to the entity's end and reuses
    // run.value.
    box.widen(ReadTurnedOver(run) ? -x : x, y);
    if (k != 0) {
        box.widen(run.blockExtents(k));
    }
}

} // namespace quelmar
