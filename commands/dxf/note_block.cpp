/*
 * Gives the scan's next block a table row and a symbol number, checking the number before the row
 * is filled or the counters move.
 */
#include "commands/dxf/import_scan.h"
#include "runtime/number_forms.h"

#include <string>

namespace quelmar {

int NoteBlock(ImportRun& run, std::string_view name) {
    const int k = run.blockCounter;
    if (run.symbolBase + k > lastSymbolNumber) {
        run.stopCause = "The symbol folder has no numbers left for this file's blocks ($" +
                        std::to_string(lastSymbolNumber) + " is the last).";
        raiseFailure(failure::overflow,
                     "symbol numbers beyond $" + std::to_string(lastSymbolNumber));
    }
    text& stored = run.blockNames(k, 1);
    stored = text(name);
    run.blockNames(k, 2) = symbolNameOf(run.symbolBase + k);
    // A repeated name still gets its own row, but emplace leaves the existing key alone, so
    // lookups keep finding the first.
    run.blockRows.emplace(std::string_view(stored), k);
    run.blockCounter = checkedInt16(run.blockCounter + 1);
    run.blockTotal = run.blockCounter;
    return k;
}

} // namespace quelmar
