/*
 * Converts the entities in slices on several threads and joins the results in file order. Slices
 * after the first start from default values, since the true ones are known only when the slices
 * before them have been taken. The second callback keeps those true values in truth and converts a
 * slice again when its guess mattered. The result is false when a slice stopped short of its
 * boundary, with run reopened there for the caller to go on.
 */
#include "commands/dxf/import_convert.h"
#include "commands/dxf/import_slices.h"
#include "runtime/dos_paths.h"

#include <memory>

namespace quelmar {

namespace {
// A slice converted from values other than the true ones, when they matter.
bool startMatters(const ConvertedSlice& slice, const SliceStart& truth) {
    // A failure may come from the assumed values alone, so it counts only once the slice has been
    // converted from the true ones.
    if (slice.failure || !truth.amongEntities) {
        return true;
    }
    const CarriedValues fresh;
    for (std::size_t group = 1; group < carriedGroups; ++group) {
        if (slice.readsStart[group] &&
            !SameCarried(truth.carried, fresh, static_cast<CarriedGroup>(group))) {
            return true;
        }
    }
    return false;
}
} // namespace

bool ConvertSlices(ImportRun& run, EntityBoundary from) {
    const FileSlicing slicing = SliceFile(mapTypedPath(run.s.os.dataRoot, run.dxfFile),
                                          *run.scanned, from, run.threads, run.sliceBytes);
    std::vector<std::unique_ptr<ImportRun>> cores;
    std::vector<std::unique_ptr<DxfReader>> finders;
    // One run more than there are threads: the last, at index run.threads, is kept for converting
    // slices again, so it never shares a run with a worker.
    for (unsigned core = 0; core <= run.threads; ++core) {
        cores.push_back(std::make_unique<ImportRun>(run.s));
        PrepareSliceRun(*cores.back(), run);
        finders.push_back(std::make_unique<DxfReader>());
    }
    // The first slice starts where the run is, with its true values.
    const SliceStart first{run.carried, run.amongEntities};
    SliceStart truth = first;
    std::optional<FileSlice> goOnFrom;
    RunInOrder<ConvertedSlice>(
        run.threads, slicing.count,
        [&](unsigned core, std::size_t index, ConvertedSlice& out) {
            const std::optional<FileSlice> slice =
                SliceOf(slicing, index, *finders[core], out.failure);
            if (!slice) {
                return;
            }
            // Slice 0 gets first, not truth, which the other callback changes as slices are taken.
            ConvertSlice(*cores[core], slicing, *slice, index == 0 ? first : SliceStart{},
                         index != 0, out);
        },
        [&](std::size_t index, ConvertedSlice& slice) {
            if (!slice.slice) {
                if (slice.failure) {
                    RaiseSliceFailure(run, slice.failure);
                }
                return true;
            }
            const bool again = index != 0 && startMatters(slice, truth);
            if (again) {
                ConvertedSlice redone;
                ConvertSlice(*cores[run.threads], slicing, *slice.slice, truth, false, redone);
                slice = std::move(redone);
            }
            // Nothing of this slice is taken; it is remembered so that the run can start over from
            // its beginning.
            if (!slice.endedAtBoundary && !slice.failure) {
                goOnFrom = slice.slice;
                return false;
            }
            TakeSlice(run, slice);
            if (slice.failure) {
                RaiseSliceFailure(run, slice.failure);
            }
            for (std::size_t group = 1; group < carriedGroups; ++group) {
                // A group the slice never touched still holds the defaults it started with, which
                // must not replace the true values. After a second conversion all groups started
                // from truth and can be taken.
                if (again || slice.touched[group]) {
                    TakeCarried(truth.carried, slice.carried, static_cast<CarriedGroup>(group));
                }
            }
            truth.amongEntities = slice.amongEntities;
            TellSliceTaken(run, slicing, *slice.slice);
            return true;
        });
    run.carried = truth.carried;
    run.amongEntities = truth.amongEntities;
    if (goOnFrom) {
        OpenSlice(run, slicing, FileSlice{goOnFrom->begin, std::nullopt});
        return false;
    }
    return true;
}

} // namespace quelmar
