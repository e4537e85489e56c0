#include "commands/dxf/import_scan.h"

namespace quelmar {

// Only the blocks that the scan has entered are found: during the scan the
// blocks found so far, afterwards all of them, so an INSERT met during the
// scan finds every block defined before it.
int FindBlock(const ImportRun& run, std::string_view name, std::string_view& symbol) {
    const auto found = run.blockRows.find(name);
    if (found == run.blockRows.end()) {
        symbol = {};
        return 0;
    }
    symbol = run.blockNames(found->second, 2);
    return found->second;
}

} // namespace quelmar
