#include "commands/dxf/import_run.h"

namespace quelmar {

// Only the rows that the scan has filled are searched: during the scan the
// blocks found so far, afterwards all of them. An unknown name therefore never
// reaches past the table, and an INSERT met during the scan finds every block
// defined before it.
int FindBlock(const ImportRun& run, std::string_view name, std::string_view& symbol) {
    for (int k = 1; k < run.blockTotal; ++k) {
        if (run.blockNames(k, 1) == name) {
            symbol = run.blockNames(k, 2);
            return k;
        }
    }
    symbol = {};
    return 0;
}

} // namespace quelmar
