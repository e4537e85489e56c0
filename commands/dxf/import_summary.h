#pragma once
// The account that ends every import: the entities converted and those passed
// over, each by kind.

#include "commands/dxf/import_run.h"

#include <vector>

namespace quelmar {

// "Converted: 12 LINE, 1 INSERT." and "Passed over: 2 WIPEOUT." ("none" for
// no entity), the converted kinds in the keywords' order, the others by name.
std::vector<text> importSummaryLines(const EntityTally& tally);
// The summary as a message (in the window, the batch import's output) and in
// the user log. A log that cannot be written is not in the way of the import.
void ReportImportSummary(ImportRun& run);

} // namespace quelmar
