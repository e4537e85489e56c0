/*
 * Converts one slice of the entities by itself, before the values that earlier slices leave behind
 * are known. ConvertSlice holds the rows back in out.held and notes, for the first entity of each
 * carried group, where its pairs start and what it gave. readsStart then converts that entity
 * again from unlikely values; a different result shows that the slice depends on its start. The
 * caller reads touched and readsStart to decide whether the slice can stand.
 */
#include "commands/dxf/convert_keyword.h"
#include "commands/dxf/group_reader.h"
#include "commands/dxf/import_convert.h"
#include "commands/dxf/import_slices.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace quelmar {

namespace {
// The first entity of a kind in the slice: where its pairs start, what it
// held, and the values it left.
struct FirstEntity {
    bool seen = false;
    DxfKeyword keyword = DxfKeyword::other;
    std::uint64_t pairsStart = 0;
    std::size_t rows = 0, rowsEnd = 0, marks = 0, marksEnd = 0;
    CarriedValues left;
};

// Whether the rows and marks of b stand in a from the given positions on. The marks of a count
// rows from the start of a, so those of b are shifted first: with rows at 10, a mark of b at row 2
// matches one of a at row 12.
bool sameRows(const HeldRows& a, std::size_t rows, std::size_t marks, const HeldRows& b) {
    const std::size_t n = b.rows.size();
    if (a.rows.size() < rows + n || a.marks.size() < marks + b.marks.size()) {
        return false;
    }
    if (n != 0 && std::memcmp(a.rows.data() + rows, b.rows.data(), n * sizeof(EntityRow)) != 0) {
        return false;
    }
    return std::equal(b.marks.begin(), b.marks.end(), a.marks.begin() + static_cast<long>(marks),
                      [rows](const RowMark& other, const RowMark& mark) {
                          return mark.row == other.row + rows && mark.kind == other.kind &&
                                 mark.count == other.count;
                      });
}

// The first entity converted again from other values: whether it reads the
// values it was started with.
bool readsStart(ImportRun& run, const FileSlicing& slicing, const FileSlice& slice,
                const HeldRows& held, const FirstEntity& first, CarriedGroup group) {
    HeldRows again;
    run.heldRows = &again;
    run.carried = UnlikelyCarried();
    try {
        run.file.openRange(slicing.file, slicing.identity, first.pairsStart,
                           slice.end ? slice.end->keywordEnd : slicing.identity.size);
        // The range starts after the entity's own keyword, so a keyword left waiting by the main
        // pass must not be read in front of it.
        run.keywordNext = false;
        ConvertEntity(run, first.keyword);
    } catch (...) {
        return true; // what fails from other values may not from the true ones
    }
    return again.rows.size() != first.rowsEnd - first.rows ||
           again.marks.size() != first.marksEnd - first.marks ||
           !sameRows(held, first.rows, first.marks, again) ||
           !SameCarried(run.carried, first.left, group);
}
} // namespace

void ConvertSlice(ImportRun& run, const FileSlicing& slicing, const FileSlice& slice,
                  const SliceStart& start, bool checkStart, ConvertedSlice& out) {
    out.slice = slice;
    run.heldRows = &out.held;
    run.carried = start.carried;
    run.amongEntities = start.amongEntities;
    run.sawEndOfFile = false;
    run.tally = EntityTally{};
    std::array<FirstEntity, carriedGroups> firsts{};
    bool metBlock = false;
    try {
        OpenSlice(run, slicing, slice);
        DxfKeyword keyword = DxfKeyword::other;
        while (NextKeyword(run, keyword)) {
            if (AtSliceEnd(run, slice)) {
                out.endedAtBoundary = true;
                break;
            }
            if (keyword == DxfKeyword::block) {
                metBlock = true; // a block among the entities: the slices end here
                break;
            }
            const auto group = static_cast<std::size_t>(CarriedGroupOf(keyword));
            FirstEntity& first = firsts[group];
            // Group 0 is never checked; the loops over the groups start at 1 for the same reason.
            const bool firstOfKind = !first.seen && group != 0;
            if (firstOfKind) {
                first.seen = true;
                first.keyword = keyword;
                first.pairsStart = run.file.offset();
                first.rows = out.held.rows.size();
                first.marks = out.held.marks.size();
            }
            ConvertKeyword(run, keyword);
            if (firstOfKind) {
                first.rowsEnd = out.held.rows.size();
                first.marksEnd = out.held.marks.size() - 1; // before its end's mark
                first.left = run.carried;
            }
        }
        // A slice without an end runs to the end of the file, so running out of keywords is its
        // boundary, unless a block stopped it.
        out.endedAtBoundary = out.endedAtBoundary || (!slice.end && !metBlock);
    } catch (...) {
        NoteSliceFailure(out.failure, run.file);
    }
    // The results leave run before the check below, because readsStart converts with the same run
    // and overwrites its carried values.
    out.tally = std::move(run.tally);
    out.carried = run.carried;
    out.amongEntities = run.amongEntities;
    out.sawEndOfFile = run.sawEndOfFile;
    for (std::size_t group = 1; group < carriedGroups; ++group) {
        out.touched[group] = firsts[group].seen;
        // After a failure each group met counts as reading its start, without a second conversion.
        out.readsStart[group] =
            firsts[group].seen && (static_cast<bool>(out.failure) ||
                                   (checkStart && out.endedAtBoundary &&
                                    readsStart(run, slicing, slice, out.held, firsts[group],
                                               static_cast<CarriedGroup>(group))));
    }
    // After a check heldRows still points at a local of readsStart, so it is cleared before the
    // run is used again.
    run.heldRows = nullptr;
    run.file.close();
}

} // namespace quelmar
