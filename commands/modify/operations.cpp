/*
 * Writes the outcome of a modify operation into the drawing and keeps what is needed to go back.
 * Both placing and copying work out all their rows first, so a refusal leaves the drawing as it
 * was. Once nothing can be refused, beginOperation stores the drawing rows, and then the rows are
 * written and drawn. takeBackOperation restores the latest stored state and draws again what
 * differs. The drawing routines read the rows, so an old figure has to be erased while its rows
 * still hold it.
 */
#include "commands/modify/modify_state.h"

#include "frame/draw_entity.h"
#include "library/library.h"
#include "library/sound.h"
#include "state/attribute_word.h"
#include "state/drawing_rows.h"

namespace quelmar {

namespace {
// At least 1 whatever the attribute word decodes to, so that a loop stepping by it moves on.
int sizeOf(const CommonBlock& c, int row) {
    return std::max(1, 1 + rowsAfterFirst(decodeAttributes(c.entities.word(row, 1))));
}

// Leaves the draw mode at the one given; callers set it back to temporary when they have finished.
void drawRows(Modify& m, int16 mode, const std::vector<int>& rows) {
    m.s.common.drawMode = mode;
    for (const int row : rows) {
        drawEntity(m.s, row);
    }
}

// Copies take the current level, line type and pen when the setting asks for
// it: a text its pen (its font stays), a symbol reference its level.
void takeCurrentLook(const CommonBlock& c, EntityRow& first) {
    Attributes a = decodeAttributes(first[0]);
    a.level = c.lineLevel;
    if (a.entityClass != entityClass::symbolInsert) {
        a.pen = c.penType;
        if (a.entityClass != entityClass::text && a.entityClass != entityClass::dimensionLine) {
            a.lineType = c.lineType;
        }
        first[0] = packAttributes(a);
    } else {
        // The first byte holds class and level together: class 3 on level 2 gives 15 * 3 + 2 = 47.
        // The other bytes of the word stay as they are, since the symbol reference takes nothing
        // but its level.
        first[0][0] = static_cast<std::uint8_t>(15 * a.entityClass + a.level);
    }
}
} // namespace

// To be called after the last check that can refuse and before the first row changes, because it
// opens an undo step and stores the rows as they stand.
void beginOperation(Modify& m) {
    CommonBlock& c = m.s.common;
    beginDrawingStep(m.s);
    KeptDrawing kept{c.entityCount, {}};
    // entityCount is one past the last row in use: at 14, rows 10 to 13 are kept, and row 10
    // becomes element 0.
    for (int row = firstDrawingRow; row < c.entityCount; ++row) {
        kept.rows.push_back(c.entities.rowBytes(row));
    }
    m.kept.push_back(std::move(kept));
    c.drawingChanged = drawingChangedMark;
}

// Only the entities whose rows differ are drawn again.
void takeBackOperation(Modify& m) {
    Session& s = m.s;
    CommonBlock& c = s.common;
    if (m.kept.empty()) {
        playSound(s, Sound::refuse);
        return;
    }
    // Comes before the rows are restored, as unselecting draws the entities from the rows they
    // have now.
    dropSelection(m);
    const KeptDrawing kept = std::move(m.kept.back());
    m.kept.pop_back();
    // The larger count covers rows that the operation added. With 20 now and 14 kept, rows 14 to
    // 19 are compared with empty rows and cleared.
    const int end = std::max<int>(c.entityCount, kept.entityCount);
    auto keptRow = [&](int row) {
        const auto k = static_cast<std::size_t>(row - firstDrawingRow);
        return k < kept.rows.size() ? kept.rows[k] : EntityRow{};
    };
    // Worked out before any row is written, since afterwards the two states would no longer
    // differ.
    std::vector<bool> changed(static_cast<std::size_t>(end + 1), false);
    for (int row = firstDrawingRow; row < end; ++row) {
        changed[static_cast<std::size_t>(row)] = c.entities.rowBytes(row) != keptRow(row);
    }
    // Walks the table as it stands when called: before the restore it finds the figures to erase,
    // after it the ones to draw. One differing row is enough to list an entity, once, by its first
    // row.
    auto changedEntities = [&] {
        std::vector<int> rows;
        forEachEntityIn(c.entities, firstDrawingRow, end, [&](int row, const Attributes& a) {
            for (int k = row; k < row + std::max(1, a.size) && k < end; ++k) {
                if (changed[static_cast<std::size_t>(k)]) {
                    rows.push_back(row);
                    return;
                }
            }
        });
        return rows;
    };
    drawRows(m, drawMode::erase, changedEntities());
    for (int row = firstDrawingRow; row < end; ++row) {
        c.entities.setRowBytes(row, keptRow(row));
    }
    c.entityCount = kept.entityCount;
    refreshFreeEntities(c);
    drawRows(m, drawMode::permanent, changedEntities());
    c.drawMode = drawMode::temporary;
    c.drawingChanged = drawingChangedMark;
    drawingStepTakenBack(s);
}

void refusePlacement(Modify& m, PlaceRefusal why) {
    playSound(m.s, Sound::refuse);
    ShowMessage(m.s, why == PlaceRefusal::textTooLong
                         ? "Nothing changed: a scaled dimension's text would not fit its rows."
                         : "Nothing changed: the result would lie beyond the drawing's range.");
}

bool placeSelection(Modify& m, const Similarity& p) {
    CommonBlock& c = m.s.common;
    // Everything is placed before anything is written, so a refusal of the last entity still
    // leaves the first ones untouched. The selection then stays, and the caller drops it.
    std::vector<PlacedRows> placed;
    for (const int row : m.selected) {
        placed.push_back(placedRows(c, row, p));
        if (placed.back().refusal != PlaceRefusal::none) {
            refusePlacement(m, placed.back().refusal);
            return false;
        }
    }
    beginOperation(m);
    drawRows(m, drawMode::erase, m.selected);
    for (std::size_t k = 0; k < placed.size(); ++k) {
        const int row = m.selected[k];
        for (std::size_t r = 0; r < placed[k].rows.size(); ++r) {
            // An entity keeps its row count, so it is overwritten in place and its neighbours keep
            // their row numbers.
            c.entities.setRowBytes(row + static_cast<int>(r), placed[k].rows[r]);
        }
    }
    drawRows(m, drawMode::permanent, m.selected);
    // The entities have just been drawn permanently, so the list is emptied without showing them
    // unselected.
    m.selected.clear();
    c.drawMode = drawMode::temporary;
    return true;
}

// The selection stays selected whatever the result, which lets the copy function place it again at
// the next target.
bool copySelection(Modify& m, const Similarity& p) {
    Session& s = m.s;
    CommonBlock& c = s.common;
    std::vector<EntityRow> rows;
    for (const int row : m.selected) {
        PlacedRows placed = placedRows(c, row, p);
        if (placed.refusal != PlaceRefusal::none) {
            refusePlacement(m, placed.refusal);
            return false;
        }
        if (s.drafting.copiesTakeCurrent != 0) {
            takeCurrentLook(c, placed.rows[0]);
        }
        rows.insert(rows.end(), placed.rows.begin(), placed.rows.end());
    }
    // The first copy goes to row entityCount, so the last row used is one less than the sum. With
    // a count of 95 and 6 rows that is row 100, which fits a capacity of 100.
    if (c.entityCount + static_cast<int>(rows.size()) - 1 > c.entityCapacity) {
        playSound(s, Sound::refuse);
        ShowMessage(s, "Nothing copied: the copies do not fit in the drawing.");
        return false;
    }
    beginOperation(m);
    std::vector<int> copies;
    int at = c.entityCount;
    for (const EntityRow& row : rows) {
        c.entities.setRowBytes(at++, row);
    }
    // Finds the first row of each copy from the rows just written. It needs the old entityCount as
    // its start, so the count is raised after it.
    for (int row = c.entityCount; row < at; row += sizeOf(c, row)) {
        copies.push_back(row);
    }
    c.entityCount = static_cast<int16>(at);
    refreshFreeEntities(c);
    drawRows(m, drawMode::permanent, copies);
    c.drawMode = drawMode::temporary;
    return true;
}

} // namespace quelmar
