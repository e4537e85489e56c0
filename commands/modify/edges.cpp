/*
 * The edges that a modify function works against are chosen and marked here, and picked entities
 * are replaced by their new pieces. chooseEdges fills the list, pickTargets then hands each
 * accepted pick to the caller's apply, and releaseEdges takes the marking off at the end. Within
 * apply, crossingsWithEdges finds where the target meets the edges and replaceEntity writes the
 * result. Edges holds row numbers and no copies, so a row is checked again before it is marked or
 * unmarked, as an operation may have cleared it.
 */
#include "commands/modify/modify_state.h"

#include "frame/draw_entity.h"
#include "frame/pick_entity.h"
#include "library/library.h"
#include "library/sound.h"
#include "state/drawing_rows.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {
// The classes run from 1 for a line to 4 for an arc with the circle between them, so one range
// covers all that can serve as an edge.
bool isLineOrArc(const Attributes& a) {
    return a.entityClass >= entityClass::line && a.entityClass <= entityClass::arc;
}

bool isEdge(const Edges& edges, int row) {
    return std::find(edges.rows.begin(), edges.rows.end(), row) != edges.rows.end();
}

// An edge that a trim erased, or that F6 brought back, is shown only while it
// holds a line or an arc.
bool holdsLineOrArc(const CommonBlock& c, int row) {
    return !c.entities.isCleared(row) && isLineOrArc(decodeAttributes(c.entities.word(row, 1)));
}

void showEdges(Modify& m, const Edges& edges) {
    for (const int row : edges.rows) {
        if (holdsLineOrArc(m.s.common, row)) {
            showSelected(m, row);
        }
    }
}
} // namespace

bool chooseEdges(Modify& m, const text& what, Edges& edges) {
    if (!selectEntities(m, what + " (none: all)", true)) {
        return false;
    }
    // Texts, symbols and dimensions picked with them cut nothing: they are let go.
    for (const int row : m.selected) {
        if (holdsLineOrArc(m.s.common, row)) {
            edges.rows.push_back(row);
        } else {
            showUnselected(m, row);
        }
    }
    // The edges keep their marking on the screen although the selection is emptied; from here on
    // releaseEdges is what takes it off.
    m.selected.clear();
    return true;
}

void releaseEdges(Modify& m, const Edges& edges) {
    for (const int row : edges.rows) {
        if (holdsLineOrArc(m.s.common, row)) {
            showUnselected(m, row);
        }
    }
}

std::vector<ElementCrossing> crossingsWithEdges(const Modify& m, const Edges& edges, int row) {
    const CommonBlock& c = m.s.common;
    std::vector<ElementCrossing> crossings;
    auto add = [&](int edge) {
        // The target may itself be one of the edges, and it is always met when all entities serve,
        // so it is kept from being crossed with itself.
        if (edge != row) {
            const std::vector<ElementCrossing> more = crossingsOfRows(c, row, edge);
            crossings.insert(crossings.end(), more.begin(), more.end());
        }
    };
    if (edges.rows.empty()) {
        forEachShownEntity(c, [&](int edge, const Attributes&) { add(edge); });
    } else {
        std::for_each(edges.rows.begin(), edges.rows.end(), add);
    }
    return crossings;
}

void pickTargets(Modify& m, const Edges& edges, const text& label, int16 location,
                 const text& prompt, const std::function<void(int row, PrecisePoint at)>& apply) {
    Session& s = m.s;
    CommonBlock& c = s.common;
    m.frame.lockOn = 0;
    while (true) {
        // Starting from left ends the loop should pickEntity return without having asked for a
        // point.
        PointAnswer answer = PointAnswer::left;
        EntityPick picked;
        // As the selection finds arcs: within ten cursor increments outside their circle.
        pickEntity(s, m.frame, everyDrawnClass, 10 * std::fabs(c.cursorIncrement), c.entityCount,
                   picked, [&] { answer = askPoint(m, label, location, prompt); });
        switch (answer) {
        case PointAnswer::left:
        case PointAnswer::ended:
            return;
        case PointAnswer::takenBack:
            // Taking back an operation may have rewritten the row of an edge, so the edges are
            // marked again before the next pick.
            showEdges(m, edges);
            continue;
        case PointAnswer::stepBack:
            continue;
        case PointAnswer::point:
            break;
        }
        if (picked.pickedRow == 0 || !holdsLineOrArc(c, picked.pickedRow)) {
            playSound(s, Sound::refuse);
            continue;
        }
        playSound(s, Sound::pick);
        m.frame.pastFirstStep = true;
        apply(picked.pickedRow, {c.cursorX, c.cursorY});
    }
}

// The new rows come as pieces of sizeEach rows. The first piece overwrites the old entity, the
// others go to the end of the table, and an empty list clears the entity. An arc in rows 8 and 9
// cut in two, with a count of 21, ends up in rows 8 and 9 and rows 21 and 22, and the count
// becomes 23.
bool replaceEntity(Modify& m, const Edges& edges, int row, const std::vector<EntityRow>& rows,
                   int sizeEach) {
    Session& s = m.s;
    CommonBlock& c = s.common;
    const int added = std::max(0, static_cast<int>(rows.size()) - sizeEach);
    // The last row written would be entityCount + added - 1: with a count of 99 and two rows added
    // that is row 100, which still fits a capacity of 100. The test comes before any change, so a
    // refusal leaves the drawing as it was.
    if (c.entityCount + added - 1 > c.entityCapacity) {
        playSound(s, Sound::refuse);
        ShowMessage(s, "Nothing changed: the pieces do not fit in the drawing.");
        return false;
    }
    const bool edge = isEdge(edges, row);
    if (edge) {
        showUnselected(m, row);
    }
    beginOperation(m);
    c.drawMode = drawMode::erase;
    // The old shape is erased by drawing it from its row, so this has to come before the row is
    // overwritten.
    drawEntity(s, row);
    std::vector<int> drawn;
    for (std::size_t k = 0; k < rows.size(); k += static_cast<std::size_t>(sizeEach)) {
        const int at = k == 0 ? row : c.entityCount;
        for (int r = 0; r < sizeEach; ++r) {
            c.entities.setRowBytes(at + r, rows[k + static_cast<std::size_t>(r)]);
        }
        if (k != 0) {
            c.entityCount = static_cast<int16>(c.entityCount + sizeEach);
        }
        drawn.push_back(at);
    }
    if (rows.empty()) {
        for (int r = 0; r < sizeEach; ++r) {
            c.entities.clearRow(row + r);
        }
    }
    refreshFreeEntities(c);
    c.drawMode = drawMode::permanent;
    for (const int at : drawn) {
        drawEntity(s, at);
    }
    c.drawMode = drawMode::temporary;
    if (edge && !rows.empty()) {
        showSelected(m, row);
    }
    return true;
}

} // namespace quelmar
