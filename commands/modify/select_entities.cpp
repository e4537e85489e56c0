/*
 * Gathers the entities an operation will work on, by single picks and by windows, as a list of
 * first rows in the order taken. A selected entity has its permanent figure erased and a temporary
 * one drawn instead, and unselecting reverses this. The list and what is shown have to change
 * together, or figures of the wrong kind stay on the screen. Each pick or window is remembered by
 * the number it added, so it can be taken back as one.
 */
#include "commands/modify/modify_state.h"

#include "frame/draw_entity.h"
#include "frame/pick_entity.h"
#include "library/sound.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {
// As OFSLINE finds arcs: within ten cursor increments outside their circle.
real32 arcTolerance(const CommonBlock& c) {
    return 10 * std::fabs(c.cursorIncrement);
}

bool isSelected(const Modify& m, int row) {
    return std::find(m.selected.begin(), m.selected.end(), row) != m.selected.end();
}

// How many entities each pick or window added, so that S takes back the last.
struct Takes {
    // The sizes add up to the length of the selection, which holds because selectEntities empties
    // the list before it starts.
    std::vector<std::size_t> sizes;

    void add(Modify& m, const std::vector<int>& rows) {
        std::size_t added = 0;
        for (const int row : rows) {
            // An entity already taken is passed over: a window round five with two of them
            // selected adds three, and S later removes those three.
            if (!isSelected(m, row)) {
                m.selected.push_back(row);
                showSelected(m, row);
                ++added;
            }
        }
        // A take that added nothing is not recorded, otherwise S would seem to do nothing.
        if (added > 0) {
            sizes.push_back(added);
        }
    }

    void takeBackLast(Modify& m) {
        if (sizes.empty()) {
            playSound(m.s, Sound::refuse);
            return;
        }
        for (std::size_t k = 0; k < sizes.back(); ++k) {
            showUnselected(m, m.selected.back());
            m.selected.pop_back();
        }
        sizes.pop_back();
    }
};
} // namespace

void showSelected(Modify& m, int row) {
    CommonBlock& c = m.s.common;
    c.drawMode = drawMode::erase;
    drawEntity(m.s, row);
    c.drawMode = drawMode::temporary;
    drawEntity(m.s, row);
}

void showUnselected(Modify& m, int row) {
    CommonBlock& c = m.s.common;
    // Mirrors showSelected: the temporary figure is dealt with first, then the permanent one is
    // drawn, and the mode ends as temporary.
    c.drawMode = drawMode::temporary;
    drawEntity(m.s, row);
    c.drawMode = drawMode::permanent;
    drawEntity(m.s, row);
    c.drawMode = drawMode::temporary;
}

void dropSelection(Modify& m) {
    for (const int row : m.selected) {
        showUnselected(m, row);
    }
    m.selected.clear();
}

bool selectEntities(Modify& m, const text& what, bool noneAllowed) {
    Session& s = m.s;
    CommonBlock& c = s.common;
    m.selected.clear();
    m.frame.lockOn = 0;
    m.frame.pastFirstStep = false;
    Takes takes;
    while (true) {
        // Stands if the pick returns without having asked for a point, which then counts as
        // leaving.
        PointAnswer answer = PointAnswer::left;
        EntityPick picked;
        pickEntity(s, m.frame, everyDrawnClass, arcTolerance(c), c.entityCount, picked, [&] {
            answer = askPoint(m, "SELECT", modifyLocation::select,
                              "Pick " + what + " or a window corner. S takes back, F2 ends");
        });
        switch (answer) {
        case PointAnswer::left:
            dropSelection(m);
            return false;
        case PointAnswer::takenBack:
            // takeBackOperation drops the selection itself when it restores a drawing, and these
            // row numbers may no longer fit the rows, so nothing is drawn from them here.
            m.selected.clear();
            return false;
        case PointAnswer::stepBack:
            takes.takeBackLast(m);
            continue;
        case PointAnswer::ended:
            if (m.selected.empty() && !noneAllowed) {
                playSound(s, Sound::refuse);
                continue;
            }
            return true;
        case PointAnswer::point:
            break;
        }
        // Row 0 means that the point hit no entity, and it then serves as the first corner of a
        // window.
        if (picked.pickedRow != 0) {
            playSound(s, Sound::pick);
            takes.add(m, {picked.pickedRow});
            continue;
        }
        // Copied before the next question, which moves the cursor on to the other corner.
        const Point corner{c.cursorX, c.cursorY};
        switch (askPoint(m, "WINDOW", modifyLocation::select,
                         "Digitize the other corner. Left to right: inside, right to left: "
                         "touching")) {
        case PointAnswer::left:
            dropSelection(m);
            return false;
        case PointAnswer::takenBack:
            m.selected.clear();
            return false;
        case PointAnswer::point:
            takes.add(m, entitiesInWindow(c, corner, {c.cursorX, c.cursorY}));
            break;
        // The earlier takes stay selected, and the loop asks for a new pick.
        default:
            break; // the window is abandoned
        }
    }
}

} // namespace quelmar
