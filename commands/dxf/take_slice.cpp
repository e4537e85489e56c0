/*
 * Adds a converted slice to the drawing as if its entities had been converted there one after
 * another. TakeSlice replays the held rows and acts on each mark at its place between them;
 * AddTally sums the counts.
 */
#include "commands/dxf/import_parts.h"
#include "commands/dxf/import_rows.h"
#include "commands/dxf/import_slices.h"

namespace quelmar {

void AddTally(EntityTally& into, const EntityTally& from) {
    for (std::size_t k = 0; k < into.converted.size(); ++k) {
        into.converted[k] += from.converted[k];
    }
    for (const auto& [name, count] : from.passedOver) {
        into.passedOver[name] += count;
    }
    into.patternsLeftOut += from.patternsLeftOut;
}

void TakeSlice(ImportRun& run, const ConvertedSlice& slice) {
    CommonBlock& c = run.s.common;
    const std::vector<EntityRow>& rows = slice.held.rows;
    std::size_t next = 0;
    for (const RowMark& mark : slice.held.marks) {
        // With next at 2, a mark at row 5 first adds rows 2, 3 and 4.
        for (; next < mark.row; ++next) {
            AddRow(run, rows[next]);
        }
        switch (mark.kind) {
        case RowMarkKind::wholeText: {
            const int first = c.entityCount;
            if (TextFits(run, first, mark.count)) {
                for (int row = 0; row < mark.count; ++row) {
                    c.entities.setRowBytes(first + row, rows[next + static_cast<std::size_t>(row)]);
                }
                TakeTextRows(run, first, mark.count);
            }
            // Moved on even when the text did not fit; otherwise the loops would add its rows one
            // by one.
            next += mark.count;
            break;
        }
        case RowMarkKind::withinPolyline:
            SavePartWithinPolyline(run);
            break;
        case RowMarkKind::entityEnd:
            // How full the drawing is becomes known here, as the rows go in.
            if (run.drawingFull == 1) {
                SavePart(run);
            }
            break;
        }
    }
    // The rows of an entity whose conversion failed, as far as it went.
    for (; next < rows.size(); ++next) {
        AddRow(run, rows[next]);
    }
    AddTally(run.tally, slice.tally);
    run.sawEndOfFile = run.sawEndOfFile || slice.sawEndOfFile;
}

} // namespace quelmar
