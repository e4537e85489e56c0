/*
 * Divides the entities' bytes into slices and carries a slice's failure from where it was met to
 * where it is raised. SliceFile sets an even size and a count; SliceOf then moves a slice's ends
 * to entity boundaries, so the real slices differ in length.
 */
#include "commands/dxf/import_slices.h"

#include <algorithm>

namespace quelmar {

namespace {
constexpr std::uint64_t smallestSlice = std::uint64_t{1} << 20,
                        largestSlice = std::uint64_t{8} << 20;
constexpr unsigned slicesPerThread = 8; // so that a core that ends early takes another
} // namespace

FileSlicing SliceFile(const std::filesystem::path& file, const FileIdentity& identity,
                      EntityBoundary first, unsigned threads, std::uint64_t given) {
    const std::uint64_t bytes = identity.size - first.keywordStart;
    // With 4 threads, 100 MiB gives 100 / 32 = 3.125 MiB and 32 slices, while 10 MiB is raised to
    // the smallest size, 1 MiB, and gives 10.
    const std::uint64_t sliceBytes =
        given != 0 ? given
                   : std::clamp<std::uint64_t>(bytes / (std::uint64_t{threads} * slicesPerThread),
                                               smallestSlice, largestSlice);
    return {file, identity, first, sliceBytes,
            static_cast<std::size_t>((bytes + sliceBytes - 1) / sliceBytes)};
}

void NoteSliceFailure(SliceFailure& failure, const DxfReader& reader) {
    // To be called inside a catch block: elsewhere current_exception is null, and rethrowing null
    // is undefined.
    failure.raised = std::current_exception();
    failure.fileChanged = reader.foundChanged();
}

void RaiseSliceFailure(ImportRun& run, const SliceFailure& failure) {
    if (failure.fileChanged) {
        run.stopCause = fileChangedCause;
    }
    std::rethrow_exception(failure.raised);
}

std::optional<FileSlice> SliceOf(const FileSlicing& slicing, std::size_t index, DxfReader& reader,
                                 SliceFailure& failure) {
    auto boundary = [&](std::size_t i) -> std::optional<EntityBoundary> {
        if (i == 0) {
            return slicing.first;
        }
        if (i >= slicing.count) {
            return std::nullopt;
        }
        return FindEntityBoundary(reader, slicing.file, slicing.identity,
                                  slicing.first.keywordStart + i * slicing.sliceBytes);
    };
    try {
        const std::optional<EntityBoundary> begin = boundary(index);
        if (!begin) {
            return std::nullopt;
        }
        // The end is found just as the next slice finds its begin, so neighbours meet without gap
        // or overlap.
        return FileSlice{*begin, boundary(index + 1)};
    } catch (...) {
        NoteSliceFailure(failure, reader);
        return std::nullopt;
    }
}

} // namespace quelmar
