/*
 * Runs one pick of an entity and reads a picked arc together with its circle. Past the first step,
 * startStep anchors the frame at the cursor before the new pick moves it.
 */
#include "commands/fillet/fillet_state.h"

#include "frame/pick_entity.h"

#include <cmath>

namespace quelmar {

void startStep(Fillet& f, bool first) {
    f.frame.pastFirstStep = !first;
    if (!first) {
        f.frame.anchorX = f.s.common.cursorX;
        f.frame.anchorY = f.s.common.cursorY;
    }
}

// Ten cursor steps, taken without sign: an increment of -0.5 gives 5.
real32 cursorArcTolerance(const CommonBlock& c) {
    return 10.0f * std::fabs(c.cursorIncrement);
}

int16 pickRow(Fillet& f, int16 pickClass, real32 arcTolerance, bool firstStep) {
    EntityPick picked;
    startStep(f, firstStep);
    pickEntity(f.s, f.frame, pickClass, arcTolerance, f.s.common.entityCount, picked);
    // The S key past the first step ends the pick without a point: nothing is picked.
    f.frame.stepBack = 0;
    return picked.pickedRow;
}

PickedArc pickedArc(const Fillet& f, int16 row) {
    PickedArc picked;
    picked.row = row;
    picked.entity = readArc(f.s.common.entities, row);
    picked.circle = arcElementOf(picked.entity).circle;
    return picked;
}

} // namespace quelmar
