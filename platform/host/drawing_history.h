#pragma once
// The host's memory of the drawing for taking commands back: the drawing as it
// was before each command that changed it, up to a bound of steps, and the
// drawings that were taken back, for giving them again. A drawing given back is
// marked as not saved (drawingChanged) unless it is the one saved or opened
// last, or empty; before any save or open in the session, it keeps the mark it
// had.
//
// The memory is held for the session only. Rows are kept in blocks that a
// snapshot shares with the one kept before it, so a step that changes a few rows
// of a full table costs a few blocks, not the table.

#include "state/common_block.h"

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace quelmar {

// The drawing: rows 1 to entityCount of the entity table (the header rows, the
// entities and the first free row, as a drawing file holds them), entityCount,
// the drawing's name and title, and drawingChanged.
class DrawingSnapshot {
public:
    static constexpr int rowsPerBlock = 32;
    using RowBlock = std::array<EntityRow, rowsPerBlock>;

    int16 entityCount() const { return count; }
    const text& name() const { return drawingName; }
    const text& title() const { return drawingTitle; }

private:
    friend class DrawingHistory;
    std::vector<std::shared_ptr<const RowBlock>> blocks;
    int16 count = 0;
    int16 changed = 0;
    text drawingName, drawingTitle;
};

class DrawingHistory {
public:
    // Commands that can be taken back, the oldest forgotten first.
    static constexpr std::size_t defaultSteps = 100;

    explicit DrawingHistory(std::size_t steps = defaultSteps) : stepLimit(steps) {}

    // The drawing in the table now, sharing every block that equals one of the
    // snapshot kept last.
    DrawingSnapshot take(const CommonBlock& c) const;
    // A drawing without entities, name or title: entityCount 10, every row cleared.
    static DrawingSnapshot emptyDrawing();
    // Whether the table holds that drawing (whatever its change mark).
    static bool holds(const DrawingSnapshot& drawing, const CommonBlock& c);
    // Puts the drawing into the table: its rows, cleared rows after them up to
    // entityCapacity (the rows beyond, working rows and the host's symbols,
    // stay), entityCount, committedCount, freeEntities, name, title and
    // drawingChanged.
    static void restore(const DrawingSnapshot& drawing, CommonBlock& c);

    // After a command: when it changed the drawing, the drawing before it
    // becomes the newest step to take back, and nothing can be given again.
    void recordChange(DrawingSnapshot before, const CommonBlock& after);
    // A step that a running program took back itself: when the table holds the
    // newest drawing to take back, that drawing is no longer a step. Returns
    // whether it was dropped.
    bool dropNewestHeld(const CommonBlock& c);
    // The last command taken back; false when there is none.
    bool undo(CommonBlock& c);
    // The last command taken back given again; false when there is none.
    bool redo(CommonBlock& c);
    // The drawing in the table is on disc as it is (just saved, opened or
    // imported): it is marked saved, and a drawing given back later counts as
    // saved when it is this one.
    void markSaved(CommonBlock& c);
    std::size_t undoSteps() const { return undoable.size(); }
    std::size_t redoSteps() const { return redoable.size(); }

    // The bytes that the kept drawings take: each block once, however many
    // snapshots share it, and each snapshot's list of blocks.
    std::size_t bytesHeld() const;

private:
    bool moveStep(std::deque<DrawingSnapshot>& from, std::deque<DrawingSnapshot>& to,
                  CommonBlock& c);
    const DrawingSnapshot* newest() const;

    std::size_t stepLimit;
    std::deque<DrawingSnapshot> undoable;
    std::deque<DrawingSnapshot> redoable;
    std::optional<DrawingSnapshot> saved;
};

} // namespace quelmar
