/*
 * Asks for an arc or circle to fillet, turns down a fillet without candidates, and writes offset
 * circles as arc entities into the working rows. The refusal moves entityCount back to
 * firstNewRow, so that field must be set before it is called. Offset circles are placed one after
 * another through the offset that each write returns.
 */
#include "commands/fillet/arc_fillet.h"

#include "frame/draw_entity.h"
#include "library/library.h"
#include "library/sound.h"

namespace quelmar {

namespace {
constexpr int16 arcClass = entityClass::circle; // with arcClassMerge, classes 2 to 4
constexpr real32 refusalPause = 0.5f;

// An offset circle carries line type 2 whatever the current one is.
void writeOffsetCircle(Fillet& f, int row, const OffsetCircle& circle) {
    const CommonBlock& c = f.s.common;
    constexpr int offsetLineType = 2;
    writeArc(f.s.common.entities, row,
             {{entityClass::arc, c.arcLevel, offsetLineType, c.penType, 0, 2},
              stored(circle.start),
              stored(circle.end),
              {storedReal(circle.startDegrees), storedReal(circle.endDegrees)},
              stored(circle.centre),
              stored(circle.start)});
}
} // namespace

int16 pickArc(Fillet& f, const text& step, const text& prompt, int16 location, bool firstStep) {
    CommonBlock& c = f.s.common;
    setStep(f.s, step, location);
    showCommandPrompt(f.s, prompt);
    // Still 1 after the pick, so it also applies to later searches until something clears it.
    c.arcClassMerge = 1;
    return pickRow(f, arcClass, cursorArcTolerance(c), firstStep);
}

void refuseWithoutCandidates(Fillet& f, const text& prompt) {
    ShowPrompt(f.s, prompt);
    playSound(f.s, Sound::refuse);
    Pause(f.s, refusalPause);
    f.s.common.entityCount = f.firstNewRow;
}

int writeOffsetCircleAt(Fillet& f, int offset, const OffsetCircle& circle) {
    if (!circle.exists) {
        // A circle that does not exist takes no rows: starting at offset 2, one existing circle
        // ends at 4 and two end at 6.
        return offset;
    }
    writeOffsetCircle(f, workingRowAt(f, offset), circle);
    return offset + 2;
}

} // namespace quelmar
