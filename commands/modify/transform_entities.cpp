/*
 * Carries out the functions that change whole entities, from the first question to the finished
 * rows. Each selects, asks for its points or number, builds a similarity and hands it to
 * placeSelection or copySelection; erasing clears the rows directly. A function must not end with
 * entities still shown as selected, so a path that stops early drops the selection unless an
 * operation was taken back. While a target is being sought, the frame draws the moved selection at
 * the cursor.
 */
#include "commands/modify/modify_state.h"

#include "frame/draw_entity.h"
#include "library/library.h"
#include "library/sound.h"
#include "state/attribute_word.h"

#include <cmath>

namespace quelmar {

namespace {
// The selection placed by the move from the base point to the cursor, drawn
// temporarily one entity at a time in the working rows from scratchBase + 1,
// where the symbols from the symbol table are drawn too.
void drawMoved(Modify& m, const Similarity& p) {
    Session& s = m.s;
    CommonBlock& c = s.common;
    const int to = c.scratchBase + 1;
    c.drawMode = drawMode::temporary;
    for (const int row : m.selected) {
        // Starts from the unchanged rows of the drawing each time, so rounding does not build up
        // as the cursor moves.
        const PlacedRows placed = placedRows(c, row, p);
        const int size = static_cast<int>(placed.rows.size());
        // An entity that cannot be placed here, or does not fit the working rows, is missing from
        // the moving figure; a refusal is reported once the target is given.
        if (placed.refusal != PlaceRefusal::none || to < 1 || to + size - 1 > c.entities.rows()) {
            continue;
        }
        for (int k = 0; k < size; ++k) {
            c.entities.setRowBytes(to + k, placed.rows[static_cast<std::size_t>(k)]);
        }
        // Drawn at once, because the next entity overwrites the same working rows.
        drawEntity(s, to);
    }
}

void followCursor(Modify& m, Point base) {
    Frame& f = m.frame;
    CommonBlock& c = m.s.common;
    m.base = base;
    f.showRubber = 1;
    // The figure is taken away by a call with shown true, when the cursor may have moved already.
    // The move it was last drawn with is therefore kept in the lambda and worked out afresh just
    // for a new figure.
    f.drawRubber = [&m, &c, shownAt = Similarity{}](bool shown) mutable {
        if (!shown) {
            shownAt = translation(static_cast<double>(c.cursorX) - m.base.x,
                                  static_cast<double>(c.cursorY) - m.base.y);
        }
        drawMoved(m, shownAt);
    };
}

void stopFollowing(Modify& m) {
    m.frame.showRubber = 0;
    m.frame.drawRubber = {};
}

// A point of an operation; the selection is dropped unless one came.
bool operationPoint(Modify& m, const text& label, int16 location, const text& prompt, Point& at) {
    const PointAnswer answer = askPoint(m, label, location, prompt);
    if (answer != PointAnswer::point) {
        // After an operation is taken back the row numbers may be out of date, and
        // takeBackOperation sees to the selection itself.
        if (answer != PointAnswer::takenBack) {
            dropSelection(m);
        }
        return false;
    }
    at = {m.s.common.cursorX, m.s.common.cursorY};
    m.frame.pastFirstStep = true;
    return true;
}

Similarity moveFrom(Point base, Point target) {
    return translation(static_cast<double>(target.x) - base.x,
                       static_cast<double>(target.y) - base.y);
}

// The number typed on the prompt line, or nothing (the selection dropped).
std::optional<real32> typedNumber(Modify& m, const text& label, int16 location, const text& prompt,
                                  const std::function<bool(real32)>& accepts) {
    setStep(m.s, label, location);
    std::optional<real32> value;
    refusingFailures(m.s, [&] {
        value = askNumber(m.s, prompt, 10, std::nullopt, accepts, Unconvertible::asksAgain);
    });
    // The selection is already dropped when nothing is returned, so callers can simply stop.
    if (!value) {
        dropSelection(m);
    }
    return value;
}
} // namespace

void eraseEntities(Modify& m) {
    if (!selectEntities(m, "entities to erase")) {
        return;
    }
    CommonBlock& c = m.s.common;
    setStep(m.s, "ERASE", modifyLocation::erase);
    // Stores the rows before the loop clears them, so the entities can come back.
    beginOperation(m);
    for (const int row : m.selected) {
        // The entity is shown as a temporary figure, so it first becomes permanent again and is
        // then erased as such, all while its rows still describe it.
        showUnselected(m, row);
        c.drawMode = drawMode::erase;
        drawEntity(m.s, row);
        const Attributes a = decodeAttributes(c.entities.word(row, 1));
        // Clears the first row and those belonging to it: an entity of three rows at 20 empties 20
        // to 22. The rows are not closed up, so the row numbers of the other entities stay valid.
        for (int k = row; k <= row + rowsAfterFirst(a); ++k) {
            c.entities.clearRow(k);
        }
    }
    m.selected.clear();
    c.drawMode = drawMode::temporary;
}

void moveEntities(Modify& m) {
    if (!selectEntities(m, "entities to move")) {
        return;
    }
    Point base, target;
    if (!operationPoint(m, "BASE POINT", modifyLocation::move, "Digitize the base point", base)) {
        return;
    }
    followCursor(m, base);
    const bool placedAt = operationPoint(m, "TARGET POINT", modifyLocation::move,
                                         "Digitize the target point", target);
    // Ended before the rows change, since the moving figure is drawn from the selection and its
    // rows.
    stopFollowing(m);
    // A refused placement leaves the entities selected, so they are dropped here; without a
    // target, operationPoint has seen to it.
    if (placedAt && !placeSelection(m, moveFrom(base, target))) {
        dropSelection(m);
    }
}

void copyEntities(Modify& m) {
    if (!selectEntities(m, "entities to copy")) {
        return;
    }
    Point base, target;
    if (!operationPoint(m, "BASE POINT", modifyLocation::copy, "Digitize the base point", base)) {
        return;
    }
    followCursor(m, base);
    while (true) {
        const PointAnswer answer = askPoint(m, "TARGET POINT", modifyLocation::copy,
                                            "Digitize a target point. F2 ends the copies");
        if (answer == PointAnswer::takenBack) {
            break;
        }
        // Stepping back just asks for the target again; F2 and leaving both end the copies and
        // unselect the originals.
        if (answer != PointAnswer::point) {
            if (answer == PointAnswer::stepBack) {
                continue;
            }
            dropSelection(m);
            break;
        }
        target = {m.s.common.cursorX, m.s.common.cursorY};
        // Each target is an operation of its own, measured from the same base: with the base at x
        // = 0, targets at 10 and 25 put copies 10 and 25 from the originals. A refusal ends
        // nothing, and the next target is asked for.
        copySelection(m, moveFrom(base, target));
    }
    stopFollowing(m);
}

void rotateEntities(Modify& m) {
    if (!selectEntities(m, "entities to rotate")) {
        return;
    }
    Point centre;
    if (!operationPoint(m, "CENTRE", modifyLocation::rotate, "Digitize the centre of rotation",
                        centre)) {
        return;
    }
    const std::optional<real32> degrees = typedNumber(
        m, "ANGLE", modifyLocation::rotate, "Type the angle in degrees, counter-clockwise", {});
    // The angle may have any sign or size, as placed directions are brought back to 0 up to 360.
    if (degrees && !placeSelection(m, rotation(precise(centre), *degrees, m.s.common.piValue))) {
        dropSelection(m);
    }
}

void scaleEntities(Modify& m) {
    if (!selectEntities(m, "entities to scale")) {
        return;
    }
    Point base;
    if (!operationPoint(m, "BASE POINT", modifyLocation::scale, "Digitize the base point", base)) {
        return;
    }
    const std::optional<real32> factor =
        typedNumber(m, "FACTOR", modifyLocation::scale, "Type the scale factor",
                    [](real32 value) { return value > 0; });
    if (factor && !placeSelection(m, scaling(precise(base), *factor))) {
        dropSelection(m);
    }
}

void mirrorEntities(Modify& m) {
    if (!selectEntities(m, "entities to mirror")) {
        return;
    }
    Session& s = m.s;
    Point a, b;
    if (!operationPoint(m, "MIRROR LINE", modifyLocation::mirror,
                        "Digitize the first point of the mirror line", a) ||
        !operationPoint(m, "MIRROR LINE", modifyLocation::mirror,
                        "Digitize the second point of the mirror line", b)) {
        return;
    }
    // Two equal points give no direction to mirror about, which reflection needs.
    if (a == b) {
        playSound(s, Sound::refuse);
        dropSelection(m);
        return;
    }
    setStep(s, "KEEP ORIGINALS", modifyLocation::mirror);
    const char usual = s.drafting.mirrorKeepsOriginals != 0 ? 'Y' : 'N';
    const std::optional<char> keep =
        askLetter(s, "Keep the originals? Y/N", 1, text(1, usual), "YN");
    const Similarity p = reflection(precise(a), precise(b), s.common.piValue);
    // Without an answer the setting decides. Copying leaves the originals selected whether it
    // succeeds or not, so they are dropped either way; placing empties the list itself when it
    // succeeds.
    if (keep.value_or(usual) == 'Y') {
        copySelection(m, p);
        dropSelection(m);
    } else if (!placeSelection(m, p)) {
        dropSelection(m);
    }
}

void modifySettings(Modify& m) {
    Session& s = m.s;
    setStep(s, "SETTINGS", modifyLocation::settings);
    DraftingSettings& d = s.drafting;
    refusingFailures(s, [&] {
        // mirrorEntities offers this value as its usual answer, and copySelection reads the next
        // one for each copy, mirrored copies included.
        d.mirrorKeepsOriginals = askSetting(s, "Mirror keeps the originals on Enter: 1 yes, 0 no",
                                            1, d.mirrorKeepsOriginals, 0, 1);
        d.copiesTakeCurrent =
            askSetting(s, "Copies take the current level, type and pen: 1 yes, 0 keep their own", 1,
                       d.copiesTakeCurrent, 0, 1);
    });
}

} // namespace quelmar
