#pragma once
// The parts the import saves: the header rows and the table as a drawing of
// the job, one part each time the table is full.

#include "commands/dxf/import_run.h"

namespace quelmar {

void WriteHeader(ImportRun& run);
// The header rows, then the table saved as part partNumber.
void SaveCurrentPart(ImportRun& run);
// Saves the table as the next part and starts the table again.
void SavePart(ImportRun& run);
// Within a polyline, which may take more rows than a part holds: outside
// blocks, a full table is saved and the polyline goes on in the next part.
void SavePartWithinPolyline(ImportRun& run);
// Makes the directory's last state reach the disc: the run's one wait for it.
void CommitDirectory(ImportRun& run);

} // namespace quelmar
