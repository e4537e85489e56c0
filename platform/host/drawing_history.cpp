/*
 * Keeps undo and redo as two stacks of drawing snapshots, whose newest entries are at the back.
 * recordChange files the drawing from before a command, and moveStep serves both directions by
 * pushing the present drawing on one stack and restoring the newest of the other. Snapshots are
 * made of immutable blocks held by shared pointers, so take can reuse equal blocks instead of
 * copying them. A separate snapshot of the last saved drawing decides the change mark after each
 * step.
 */
#include "platform/host/drawing_history.h"

#include "state/common_values.h"
#include "state/drawing_rows.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace quelmar {

namespace {
using RowBlock = DrawingSnapshot::RowBlock;
constexpr int rowsPerBlock = DrawingSnapshot::rowsPerBlock;

// Rows that a snapshot keeps: 1 to entityCount, within the table.
int keptRows(const CommonBlock& c) {
    // The clamp keeps a negative or too large entityCount from leading to rows outside the table.
    return std::clamp<int>(c.entityCount, 0, c.entities.rows());
}

// Block b of the table: rows b * rowsPerBlock + 1 on, the rows past `last` cleared.
RowBlock blockOf(const EntityTable& table, int last, std::size_t b) {
    // Starts zeroed because blocks are compared byte by byte: with last = 40, block 1 covers rows
    // 33 to 64 and its rows 41 to 64 must be equal in every copy.
    RowBlock block{};
    const int first = static_cast<int>(b) * rowsPerBlock + 1;
    for (int i = 0; i < rowsPerBlock && first + i <= last; ++i) {
        block[static_cast<std::size_t>(i)] = table.rowBytes(first + i);
    }
    return block;
}

// Rounds up, so 32 rows take one block, 33 take two and 0 take none.
std::size_t blocksFor(int rows) {
    return static_cast<std::size_t>((rows + rowsPerBlock - 1) / rowsPerBlock);
}

bool sameBlock(const RowBlock& a, const RowBlock& b) {
    return std::memcmp(a.data(), b.data(), sizeof(RowBlock)) == 0;
}
} // namespace

DrawingSnapshot DrawingHistory::take(const CommonBlock& c) const {
    DrawingSnapshot s;
    s.count = c.entityCount;
    s.changed = c.drawingChanged;
    s.drawingName = c.drawingName;
    s.drawingTitle = c.drawingTitle;
    const int rows = keptRows(c);
    const DrawingSnapshot* last = newest();
    s.blocks.reserve(blocksFor(rows));
    for (std::size_t b = 0; b < blocksFor(rows); ++b) {
        RowBlock block = blockOf(c.entities, rows, b);
        // Blocks are matched by position, so a row inserted early shifts the rows after it and
        // their blocks are stored anew unless the contents happen to agree.
        if (last != nullptr && b < last->blocks.size() && sameBlock(*last->blocks[b], block)) {
            s.blocks.push_back(last->blocks[b]);
        } else {
            s.blocks.push_back(std::make_shared<const RowBlock>(block));
        }
    }
    return s;
}

DrawingSnapshot DrawingHistory::emptyDrawing() {
    static_assert(firstDrawingRow <= rowsPerBlock, "the empty drawing's rows fit one block");
    DrawingSnapshot s;
    s.count = static_cast<int16>(firstDrawingRow);
    s.blocks.push_back(std::make_shared<const RowBlock>());
    return s;
}

// Compares the cheap fields first. Equal counts also mean that both sides have the same number of
// blocks, so walking the snapshot's blocks covers all the kept rows.
bool DrawingHistory::holds(const DrawingSnapshot& drawing, const CommonBlock& c) {
    if (drawing.count != c.entityCount || drawing.drawingName != c.drawingName ||
        drawing.drawingTitle != c.drawingTitle) {
        return false;
    }
    const int rows = keptRows(c);
    for (std::size_t b = 0; b < drawing.blocks.size(); ++b) {
        if (!sameBlock(*drawing.blocks[b], blockOf(c.entities, rows, b))) {
            return false;
        }
    }
    return true;
}

// Rows past the drawing's reach (the working rows, the host's symbols) stay.
void DrawingHistory::restore(const DrawingSnapshot& drawing, CommonBlock& c) {
    const int rows = std::clamp<int>(drawing.count, 0, c.entities.rows());
    // Clearing runs to entityCapacity, or to the snapshot's last row if that is further, so no
    // rows of a longer drawing are left behind the restored one.
    const int reach = std::clamp<int>(std::max<int>(c.entityCapacity, rows), 0, c.entities.rows());
    for (int row = 1; row <= reach; ++row) {
        if (row <= rows) {
            const auto at = static_cast<std::size_t>(row - 1);
            // Row 33 has at = 32, which is entry 0 of block 1.
            c.entities.setRowBytes(row, (*drawing.blocks[at / rowsPerBlock])[at % rowsPerBlock]);
        } else {
            c.entities.clearRow(row);
        }
    }
    c.entityCount = drawing.count;
    c.committedCount = drawing.count;
    c.drawingName = drawing.drawingName;
    c.drawingTitle = drawing.drawingTitle;
    c.drawingChanged = drawing.changed;
    refreshFreeEntities(c);
}

// Once every step has been undone, the back of redoable is the nearest drawing, so take still
// finds blocks to share.
const DrawingSnapshot* DrawingHistory::newest() const {
    if (!undoable.empty()) {
        return &undoable.back();
    }
    return redoable.empty() ? nullptr : &redoable.back();
}

void DrawingHistory::recordChange(DrawingSnapshot before, const CommonBlock& after) {
    if (holds(before, after)) {
        return;
    }
    // The undone drawings followed from a state that this command has replaced, so they can no
    // longer be given again.
    redoable.clear();
    undoable.push_back(std::move(before));
    // A stepLimit of 0 drops even the step just added, which leaves nothing to undo.
    while (undoable.size() > stepLimit) {
        undoable.pop_front();
    }
}

bool DrawingHistory::dropNewestHeld(const CommonBlock& c) {
    if (undoable.empty() || !holds(undoable.back(), c)) {
        return false;
    }
    undoable.pop_back();
    return true;
}

bool DrawingHistory::undo(CommonBlock& c) {
    return moveStep(undoable, redoable, c);
}

bool DrawingHistory::redo(CommonBlock& c) {
    return moveStep(redoable, undoable, c);
}

// The drawing now goes to `to`; the newest of `from` comes into the table.
bool DrawingHistory::moveStep(std::deque<DrawingSnapshot>& from, std::deque<DrawingSnapshot>& to,
                              CommonBlock& c) {
    if (from.empty()) {
        return false;
    }
    // Must come before restore, which overwrites the table that take reads.
    to.push_back(take(c));
    restore(from.back(), c);
    from.pop_back();
    // Until markSaved has run once there is nothing to compare with, and the mark that restore put
    // back stands.
    if (saved) {
        // An empty drawing has nothing to save.
        const bool onDisc = holds(*saved, c) || holds(emptyDrawing(), c);
        c.drawingChanged = onDisc ? int16{0} : drawingChangedMark;
    }
    return true;
}

void DrawingHistory::markSaved(CommonBlock& c) {
    // Cleared before the snapshot is taken, so the saved copy carries the cleared mark too.
    c.drawingChanged = 0;
    saved = take(c);
}

std::size_t DrawingHistory::bytesHeld() const {
    std::unordered_set<const RowBlock*> blocks;
    std::size_t bytes = 0;
    auto count = [&](const DrawingSnapshot& s) {
        bytes += sizeof(DrawingSnapshot) + s.blocks.capacity() * sizeof(s.blocks[0]) +
                 s.drawingName.capacity() + s.drawingTitle.capacity();
        for (const auto& block : s.blocks) {
            // insert reports true only the first time a block's address is seen, so a block shared
            // by three snapshots adds its size once.
            if (blocks.insert(block.get()).second) {
                bytes += sizeof(RowBlock);
            }
        }
    };
    std::for_each(undoable.begin(), undoable.end(), count);
    std::for_each(redoable.begin(), redoable.end(), count);
    if (saved) {
        count(*saved);
    }
    return bytes;
}

} // namespace quelmar
