/*
 * Saves the drawing in memory as a numbered part of the import and makes room for the next.
 * SavePart runs SaveCurrentPart and resets the drawing; SavePartWithinPolyline does this for a
 * drawing that fills up inside a polyline; CommitDirectory commits the directory that the saved
 * parts share.
 */
#include "commands/dxf/import_parts.h"

#include "commands/dxf/import_journal.h"
#include "library/drawing_files.h"
#include "library/layer_names.h"
#include "library/library.h"
#include "runtime/number_forms.h"

#include <string>

namespace quelmar {

// A part read from a file that has changed since is not saved.
void SaveCurrentPart(ImportRun& run) {
    run.file.checkUnchanged();
    WriteHeader(run);
    // Made at the first part and kept for later ones; an import that saves no part has nothing to
    // commit.
    if (!run.directory) {
        run.directory.emplace(run.s, [&run](const text& line) { NoteInJournal(run, line); });
    }
    const text title = "PART" + integerText(run.partNumber);
    const int16 slot = run.directory->slotFor(run.drawingName, title);
    SaveDrawingAt(run.s, *run.directory, slot, run.drawingName, title);
    LevelNames names;
    for (const NamedLevel& layer : run.layerLevels) {
        names[layer.level] = layer.name;
    }
    WriteLayerNames(run.directory->drawingFile(slot), names);
    NoteInJournal(run, "PART " + std::to_string(run.partNumber) + " " + std::to_string(slot));
    run.progress.partsWritten = run.partNumber;
    reportImportProgress(run.s, run.progress);
}

void SavePart(ImportRun& run) {
    CommonBlock& c = run.s.common;
    SaveCurrentPart(run);
    // savedPart counts from 0 and the table from 1, so savedPart[0] is row 1; the copy has to be
    // taken before the rows are cleared below.
    run.savedPart.resize(static_cast<std::size_t>(c.entityCount));
    for (std::size_t i = 0; i < run.savedPart.size(); ++i) {
        run.savedPart[i] = c.entities.rowBytes(static_cast<int>(i) + 1);
    }
    run.partNumber = checkedInt16(run.partNumber + 1);
    run.drawingFull = 0;
    c.entityCount = firstDrawingRow;
    ClearTableRows(c.entities, firstDrawingRow, c.entityCapacity);
    ShowPrompt(run.s, "Converting File " + run.drawingName);
}

void SavePartWithinPolyline(ImportRun& run) {
    // Held rows are not in the drawing yet: the mark notes how many came before it, and TakeSlice
    // decides when it adds them.
    if (run.heldRows != nullptr) {
        run.heldRows->marks.push_back({static_cast<std::uint32_t>(run.heldRows->rows.size()),
                                       RowMarkKind::withinPolyline, 0});
        return;
    }
    if (run.drawingFull == 1 && !run.inBlock) {
        SavePart(run);
    }
}

void CommitDirectory(ImportRun& run) {
    if (run.directory) {
        run.directory->commit();
    }
}

} // namespace quelmar
