/*
 * Lets the user pick a line to edit, and holds the helpers that the edit functions share.
 * pickForEdit returns the line's row, end points and look, or nothing when the user left or no
 * line was found. An edit then takes the old picture away with removeFromScreen and, where it
 * stores lines with the picked line's attributes, wraps the work in borrowSettings and
 * putBackSettings.
 */
#include "commands/line/tracr_state.h"

#include "frame/pick_entity.h"
#include "library/sound.h"
#include "state/entity_rows.h"

namespace quelmar {

namespace {
constexpr int16 lineClass = 1;
constexpr real32 noArcTolerance = 0; // only lines are picked

// The picked line flickers, and a cross marks each of its end points.
void showPicked(Tracr& t, PickedLine& line) {
    CommonBlock& c = t.s.common;
    playSound(t.s, Sound::pick);
    c.drawMode = drawMode::erase;
    drawLine(t, line.row);
    c.drawMode = drawMode::permanent;
    drawLine(t, line.row);
    // The look is copied from t.work straight after drawing this line, before other drawing can
    // come between.
    line.look = t.work;
    crossMark(t, line.p1);
    crossMark(t, line.p2);
    c.drawMode = drawMode::temporary;
}
} // namespace

// The entity pick with TRACR's own point input.
std::optional<PickedLine> pickForEdit(Tracr& t) {
    Session& s = t.s;
    CommonBlock& c = s.common;
    Frame& f = t.frame;
    setStep(s, "PICK LINE", tracrLocation::pick);
    // The angle lock is switched off for the pick and is not restored here.
    f.lockOn = 0;
    f.pastFirstStep = false;
    showCommandPrompt(s, "Digitize near to required line. Use Right mouse key to Abort");
    EntityPick picked;
    pickEntity(s, f, lineClass, noArcTolerance, c.entityCount, picked,
               [&t] { tracrPointInput(t); });
    if (f.leaveFlag != 0) {
        leaveFunction(t);
        return std::nullopt;
    }
    // Row 0 stands for no line found.
    if (picked.pickedRow == 0) {
        playSound(s, Sound::refuse);
        return std::nullopt;
    }
    const LineEntity stored = readLine(c.entities, picked.pickedRow);
    PickedLine line{picked.pickedRow, stored.from, stored.to, {}};
    showPicked(t, line);
    setStep(s, "EDIT LINE", tracrLocation::edit);
    return line;
}

// Call this before the row is rewritten or cleared, since the line is drawn from its row. The
// erase mode stays set afterwards, so the caller must choose the next mode.
void removeFromScreen(Tracr& t, const PickedLine& line) {
    t.s.common.drawMode = drawMode::erase;
    drawLine(t, line.row);
    crossMark(t, line.p1);
    crossMark(t, line.p2);
}

// The caller must hand the result to putBackSettings on each way out, or the user is left with the
// picked line's settings.
SavedSettings borrowSettings(Tracr& t, const LineLook& look) {
    CommonBlock& c = t.s.common;
    const SavedSettings saved{c.lineType, c.penType, c.lineLevel};
    c.lineType = look.lineType;
    c.penType = look.pen;
    c.lineLevel = look.level;
    return saved;
}

void putBackSettings(Tracr& t, const SavedSettings& saved) {
    CommonBlock& c = t.s.common;
    c.lineType = saved.lineType;
    c.penType = saved.penType;
    c.lineLevel = saved.lineLevel;
}

} // namespace quelmar
