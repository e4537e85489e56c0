#pragma once
// The import on several cores. The ENTITIES section is split into slices at
// the keyword lines of entities (a code line "0" followed by a line that is
// no group code is a keyword, whatever came before it), each slice is read on
// a core of its own, and the slices' results are taken in the file's order,
// so that the parts, the directory and the symbol files are those of one
// core byte for byte.
//
// A slice is converted before the entities in front of it are: it starts
// with the values an entity lacking a group keeps from the previous one of
// its kind as a new run has them, and among entities. The first entity of
// each kind in a slice is converted again from other values; when it then
// writes other rows or leaves other values, the slice is converted again on
// the taking core from the true ones, unless they are those it started with.
// A slice whose pairs do not end where the next begins, or that holds a
// BLOCK, is no slice: the rest of the file is read on one core from there.

#include "commands/dxf/dxf_keywords.h"
#include "commands/dxf/import_run.h"
#include "runtime/dxf_reader.h"

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace quelmar {

// The values an entity keeps from the previous entity of its kind, by the
// kinds that share them (TEXT and ATTRIB share theirs).
enum class CarriedGroup : std::uint8_t {
    none,
    line,
    solid,
    trace,
    face,
    circle,
    arc,
    textValues,
    vertex,
    lwVertex,
    insert,
};
inline constexpr std::size_t carriedGroups = static_cast<std::size_t>(CarriedGroup::insert) + 1;
CarriedGroup CarriedGroupOf(DxfKeyword keyword);
// Bit for bit, so that equal values give equal rows.
bool SameCarried(const CarriedValues& a, const CarriedValues& b, CarriedGroup group);
void TakeCarried(CarriedValues& into, const CarriedValues& from, CarriedGroup group);
// Values no file is likely to give, to tell an entity that reads the values
// it keeps from one that gives them all.
CarriedValues UnlikelyCarried();

// A keyword that a slice may start with: not one that belongs to the entity
// before it (VERTEX, SEQEND, ATTRIB) nor the end or start of a section or block.
bool SliceMayStartAt(DxfKeyword keyword);
// The first keyword line of an entity from byte `from` on (at least 1); none
// before the end of the file.
std::optional<EntityBoundary> FindEntityBoundary(DxfReader& reader,
                                                 const std::filesystem::path& file,
                                                 const FileIdentity& identity, std::uint64_t from);
// The keyword line of the first entity of the ENTITIES section; none for a
// file without one.
std::optional<EntityBoundary> FindEntitiesStart(DxfReader& reader,
                                                const std::filesystem::path& file,
                                                const FileIdentity& identity);

// A slice: from its first keyword line up to the next slice's (none: to the
// end of the file).
struct FileSlice {
    EntityBoundary begin;
    std::optional<EntityBoundary> end;
};
// The slices of the file from `first` on: about `threads` times eight, of a
// megabyte to eight each, unless `sliceBytes` gives their size; each found
// by the core that reads it.
struct FileSlicing {
    std::filesystem::path file;
    FileIdentity identity;
    EntityBoundary first;
    std::uint64_t sliceBytes = 0;
    std::size_t count = 0;
};
FileSlicing SliceFile(const std::filesystem::path& file, const FileIdentity& identity,
                      EntityBoundary first, unsigned threads, std::uint64_t sliceBytes);
// A failure on a core, raised again when its slice is taken.
struct SliceFailure {
    std::exception_ptr raised;
    bool fileChanged = false;
    explicit operator bool() const { return raised != nullptr; }
};
// Notes the failure being handled, and whether `reader` found the file changed.
void NoteSliceFailure(SliceFailure& failure, const DxfReader& reader);
[[noreturn]] void RaiseSliceFailure(ImportRun& run, const SliceFailure& failure);
// Slice `index`, none when no entity starts in it or when finding it failed.
std::optional<FileSlice> SliceOf(const FileSlicing& slicing, std::size_t index, DxfReader& reader,
                                 SliceFailure& failure);

// A run for a core of its own: the session, the file, the scale and the
// blocks of `run`, read but never changed while the slices are read.
void PrepareSliceRun(ImportRun& slice, const ImportRun& run);
// Opens the slice's part of the file in `run`, the keyword line next.
void OpenSlice(ImportRun& run, const FileSlicing& slicing, const FileSlice& slice);
// The progress told once a slice is taken, up to its end: the cores that read
// the slices tell none themselves, as the host's hook belongs to the taking
// core (it may draw the window, or stop the import by throwing).
void TellSliceTaken(ImportRun& run, const FileSlicing& slicing, const FileSlice& slice);
// The keyword just read is the next slice's first.
inline bool AtSliceEnd(const ImportRun& run, const FileSlice& slice) {
    return slice.end && run.file.offset() == slice.end->keywordEnd;
}

// The conversion of one slice.
struct SliceStart {
    CarriedValues carried;
    bool amongEntities = true;
};
struct ConvertedSlice {
    std::optional<FileSlice> slice;
    HeldRows held;
    EntityTally tally;
    CarriedValues carried; // as the slice left them
    bool amongEntities = true;
    bool sawEndOfFile = false;
    bool endedAtBoundary = false;
    SliceFailure failure; // raised after the rows held
    std::array<bool, carriedGroups> touched{};
    std::array<bool, carriedGroups> readsStart{};
};
void ConvertSlice(ImportRun& run, const FileSlicing& slicing, const FileSlice& slice,
                  const SliceStart& start, bool checkStart, ConvertedSlice& out);
// The held rows into the table as the conversion on one core writes them,
// parts saved where it saves them; the tally added to the run's.
void TakeSlice(ImportRun& run, const ConvertedSlice& slice);
void AddTally(EntityTally& into, const EntityTally& from);
// After the keyword at `from`: the rest of the ENTITIES section and the file
// converted on run.threads cores. False when a slice was no slice: run.file
// is then open at its keyword line, to go on on this core.
bool ConvertSlices(ImportRun& run, EntityBoundary from);
// The same for the scan's extents.
bool ScanSlices(ImportRun& run, EntityBoundary from);
// INSERT as the scan widens `box` by it.
void ScanInsert(ImportRun& run, Extents& box);

// `work(core, index, result)` for each index on `threads` cores, a few
// indices ahead of `take(index, result)`, which gets them in order on the
// calling core until it returns false. An exception of take stops the
// cores and goes on.
template <class Result, class Work, class Take>
void RunInOrder(unsigned threads, std::size_t count, Work work, Take take) {
    const std::size_t ahead = threads + 2;
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        std::size_t next = 0, taken = 0;
        bool stopping = false;
        std::vector<std::optional<Result>> slots;
    } shared;
    shared.slots.resize(ahead);
    auto core = [&](unsigned id) {
        while (true) {
            std::size_t index = 0;
            {
                std::unique_lock lock(shared.mutex);
                shared.changed.wait(lock, [&] {
                    return shared.stopping || shared.next >= count ||
                           shared.next < shared.taken + ahead;
                });
                if (shared.stopping || shared.next >= count) {
                    return;
                }
                index = shared.next++;
            }
            Result result;
            work(id, index, result);
            std::lock_guard lock(shared.mutex);
            shared.slots[index % ahead] = std::move(result);
            shared.changed.notify_all();
        }
    };
    struct Stop {
        Shared& shared;
        ~Stop() {
            std::lock_guard lock(shared.mutex);
            shared.stopping = true;
            shared.changed.notify_all();
        }
    };
    std::vector<std::jthread> cores;
    const Stop stop{shared};
    for (unsigned id = 0; id < threads; ++id) {
        cores.emplace_back(core, id);
    }
    for (std::size_t index = 0; index < count; ++index) {
        Result result;
        {
            std::unique_lock lock(shared.mutex);
            shared.changed.wait(lock, [&] { return shared.slots[index % ahead].has_value(); });
            result = std::move(*shared.slots[index % ahead]);
            shared.slots[index % ahead].reset();
            shared.taken = index + 1;
            shared.changed.notify_all();
        }
        if (!take(index, result)) {
            return;
        }
    }
}

} // namespace quelmar
