#include "commands/dxf/import_scan.h"

#include "commands/dxf/group_reader.h"
#include "commands/dxf/import_slices.h"
#include "library/drawing_files.h"
#include "library/library.h"
#include "runtime/dos_paths.h"
#include "runtime/number_forms.h"

namespace quelmar {

namespace {
constexpr double defaultMaxX = 1100, defaultMaxY = 800; // the sheet of a file without extents

// From the keyword after a nameless block's header to its end.
void skipBlock(ImportRun& run) {
    DxfKeyword keyword = keywordOf(run.value);
    while (keyword != DxfKeyword::endblk && keyword != DxfKeyword::endsec &&
           NextKeyword(run, keyword)) {
    }
}

// The name of a block is searched in its header only: a BLOCK without group 2
// gets no number, as in the conversion pass, so the numbers of the two passes
// stay the same for every later block. Its contents are passed over.
void scanBlockHeader(ImportRun& run) {
    while (run.line != "2") {
        if (!NextPair(run)) {
            return;
        }
        if (run.line == "0") {
            skipBlock(run);
            return;
        }
    }
    const int k = NoteBlock(run, run.value);
    Extents box;
    ScanBlock(run, box);
    run.blockExtents(k) = box;
}

} // namespace

void ScanFile(ImportRun& run) {
    run.fileExtents = Extents{};
    run.symbolBase = run.symbolFiles().highestNumber();
    run.file.open(mapTypedPath(run.s.os.dataRoot, run.dxfFile));
    ShowPrompt(run.s, "Scaning file for Max Min coordinates & Block names.");
    DxfKeyword keyword = DxfKeyword::other;
    if (!FindSection(run, keyword)) {
        keyword = DxfKeyword::other;
    }
    std::optional<EntityBoundary> slicesFrom;
    if (run.threads > 1 && !run.file.binaryFile()) {
        DxfReader finder;
        run.slicesFrom = FindEntitiesStart(finder, mapTypedPath(run.s.os.dataRoot, run.dxfFile),
                                           run.file.identity());
        slicesFrom = run.slicesFrom;
    }
    while (NextKeyword(run, keyword)) {
        // Taken once: a slice that is no slice goes on here from its keyword line.
        if (slicesFrom && run.file.offset() == slicesFrom->keywordEnd) {
            const EntityBoundary from = *slicesFrom;
            slicesFrom.reset();
            if (ScanSlices(run, from)) {
                break;
            }
            continue;
        }
        if (keyword == DxfKeyword::block) {
            scanBlockHeader(run);
        } else if (keyword == DxfKeyword::insert) {
            ScanInsert(run, run.fileExtents);
        } else {
            ScanEntity(run, keyword, run.fileExtents);
        }
    }
    if (run.fileExtents.empty) {
        run.fileExtents.widen(0, 0);
        run.fileExtents.widen(defaultMaxX, defaultMaxY);
    }
    run.blockTotal = run.blockCounter;
    run.blockCounter = 1;
    run.file.checkUnchanged();
    run.scanned = run.file.identity();
    run.file.close();
    if (run.s.drafting.layerLevels != 0) {
        run.layerLevels = ChooseLayerLevels(CountLayerEntities(run));
    }
}

} // namespace quelmar
