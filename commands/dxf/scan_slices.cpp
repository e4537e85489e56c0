/*
 * Scans the entities for their extents on several threads. SliceFile divides the bytes, and each
 * core finds a slice's boundaries and scans it into a ScannedSlice with its own run and reader;
 * the second callback merges the boxes into run.fileExtents. When a slice meets a BLOCK or misses
 * its end, the merging stops and the main run's reader is reopened at that slice, so that the
 * caller goes on from there by itself.
 */
#include "commands/dxf/group_reader.h"
#include "commands/dxf/import_scan.h"
#include "commands/dxf/import_slices.h"
#include "runtime/dos_paths.h"

#include <memory>

namespace quelmar {

namespace {
struct ScannedSlice {
    std::optional<FileSlice> slice;
    Extents box;
    // True when the scan reached the next slice's first keyword or, in the last slice, the file's
    // end without a BLOCK.
    bool endedAtBoundary = false;
    SliceFailure failure;
};

// The extents of a slice's entities; a BLOCK among them ends the slice, since
// the blocks are numbered in the file's order.
void scanSlice(ImportRun& run, const FileSlicing& slicing, const FileSlice& slice,
               ScannedSlice& out) {
    out.slice = slice;
    try {
        OpenSlice(run, slicing, slice);
        DxfKeyword keyword = DxfKeyword::other;
        bool metBlock = false;
        while (NextKeyword(run, keyword)) {
            if (AtSliceEnd(run, slice)) {
                out.endedAtBoundary = true;
                break;
            }
            if (keyword == DxfKeyword::block) {
                metBlock = true;
                break;
            }
            if (keyword == DxfKeyword::insert) {
                ScanInsert(run, out.box);
            } else {
                ScanEntity(run, keyword, out.box);
            }
        }
        out.endedAtBoundary = out.endedAtBoundary || (!slice.end && !metBlock);
    } catch (...) {
        // Kept in the slice's result, for the taking callback to raise.
        NoteSliceFailure(out.failure, run.file);
    }
    run.file.close();
}
} // namespace

bool ScanSlices(ImportRun& run, EntityBoundary from) {
    const FileSlicing slicing = SliceFile(mapTypedPath(run.s.os.dataRoot, run.dxfFile),
                                          run.file.identity(), from, run.threads, run.sliceBytes);
    std::vector<std::unique_ptr<ImportRun>> cores;
    std::vector<std::unique_ptr<DxfReader>> finders;
    for (unsigned core = 0; core < run.threads; ++core) {
        cores.push_back(std::make_unique<ImportRun>(run.s));
        PrepareSliceRun(*cores.back(), run);
        finders.push_back(std::make_unique<DxfReader>());
    }
    std::optional<FileSlice> goOnFrom;
    RunInOrder<ScannedSlice>(
        run.threads, slicing.count,
        [&](unsigned core, std::size_t index, ScannedSlice& out) {
            if (const std::optional<FileSlice> slice =
                    SliceOf(slicing, index, *finders[core], out.failure)) {
                scanSlice(*cores[core], slicing, *slice, out);
            }
        },
        [&](std::size_t, ScannedSlice& slice) {
            if (slice.failure) {
                RaiseSliceFailure(run, slice.failure);
            }
            // No boundary was found from here on, so the slice before had no end either and ran to
            // the file's end.
            if (!slice.slice) {
                return true;
            }
            if (!slice.endedAtBoundary) {
                // Its box is dropped, since the scan that goes on reads the slice again from its
                // first keyword.
                goOnFrom = slice.slice;
                return false;
            }
            run.fileExtents.widen(slice.box);
            TellSliceTaken(run, slicing, *slice.slice);
            return true;
        });
    if (goOnFrom) {
        OpenSlice(run, slicing, FileSlice{goOnFrom->begin, std::nullopt});
        return false;
    }
    return true;
}

} // namespace quelmar
