/*
 * Gives a slice its own ImportRun: settings and block tables come from the main run, the reader is
 * opened on the slice's byte range, and progress is told as slices are taken.
 */
#include "commands/dxf/import_slices.h"

namespace quelmar {

void PrepareSliceRun(ImportRun& slice, const ImportRun& run) {
    slice.drawingName = run.drawingName;
    slice.dxfFile = run.dxfFile;
    slice.importScale = run.importScale;
    slice.blockTotal = run.blockTotal;
    slice.symbolBase = run.symbolBase;
    slice.blockNames = run.blockNames;
    // Its keys are views into run.blockNames, which stays as it is while the
    // slices are read.
    slice.blockRows = run.blockRows;
    slice.blockExtents = run.blockExtents;
    slice.insUnits = run.insUnits;
    slice.textCodePage = run.textCodePage;
    slice.layerLevels = run.layerLevels;
    slice.originX = run.originX;
    slice.originY = run.originY;
    slice.scale = run.scale;
    slice.file.onBlockRead({});
}

void OpenSlice(ImportRun& run, const FileSlicing& slicing, const FileSlice& slice) {
    // The range takes in the next slice's opening keyword, so that the reader can meet it and know
    // its slice is over; the last slice runs to the file's end.
    run.file.openRange(slicing.file, slicing.identity, slice.begin.keywordStart,
                       slice.end ? slice.end->keywordEnd : slicing.identity.size);
    // The range opens on a keyword line, its code line "0" already behind it.
    run.keywordNext = true;
}

void TellSliceTaken(ImportRun& run, const FileSlicing& slicing, const FileSlice& slice) {
    run.progress.bytesRead = slice.end ? slice.end->keywordEnd : slicing.identity.size;
    run.progress.fileBytes = slicing.identity.size;
    reportImportProgress(run.s, run.progress);
}

} // namespace quelmar
