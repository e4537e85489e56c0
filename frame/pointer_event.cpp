/*
 * Turns a pointer event into a cursor position and acts on the button pressed. pointerEvent rounds
 * the engine's position to steps from the datum, copies it to the working point, refreshes the
 * running snap's marker and then accepts the point, leaves or carries on. handOverEvent ends the
 * input by another way, calling the engine and setting the leave flag.
 */
#include "frame/frame.h"
#include "frame/keys.h"
#include "frame/point_aids.h"
#include "library/sound.h"

#include <cmath>

namespace quelmar {

namespace {
// With datum 0 and step 5, 12.5 gives q = 2.5 and goes to 10, while 13 gives 2.6 and goes to 15.
// Down means towards the lower value on both sides of the datum, so -12.5 goes to -15.
real32 roundFromDatum(real32 value, real32 datum, real32 step) {
    if (step == 0) {
        raiseFailure(failure::divisionByZero, "cursor step is 0");
    }
    const real32 q = (value - datum) / step;
    const real32 whole = std::floor(q);
    const real32 up = (q - whole) > 0.5f ? 1.0f : 0.0f; // an exact half goes down
    return datum + step * (whole + up);
}
} // namespace

void pointerEvent(Session& s, Frame& f) {
    CommonBlock& c = s.common;
    const bool grid = c.cursorMode == cursorMode::snapToGrid;
    c.cursorX = roundFromDatum(toMillimetres(c, c.engineX), c.datumX,
                               grid ? c.gridStepX : c.cursorIncrement);
    c.cursorY = roundFromDatum(toMillimetres(c, c.engineY), c.datumY,
                               grid ? c.gridStepY : c.cursorIncrement);
    const PointInputVariant& variant = f.pointInput;
    // Done before the working point is copied from the cursor, so that the limits hold for both.
    if (variant.withinCursorLimits) {
        keepWithinCursorLimits(s);
    }
    f.workX = c.cursorX;
    f.workY = c.cursorY;
    // The running snap shows where a click here would go.
    f.snapMarker.reset();
    if (const std::optional<SnapHit> hit = runningSnapPoint(s, f)) {
        f.snapMarker = hit->point;
    }
    if (f.button == pointerButton::accept) {
        if (variant.pickingAids && c.cursorMode == cursorMode::snapToNode) {
            snapOnPress(s, f);
        }
        f.pointDone = 1;
    } else if (f.button == pointerButton::leave) {
        if (variant.secondButtonLeaves) {
            f.leaveFlag = leaveValue;
            f.pointDone = 1;
            return;
        }
        playSound(s, Sound::leave);
        if (variant.secondButton) {
            variant.secondButton();
        }
    }
}

void handOverEvent(Session& s, Frame& f) {
    CommonBlock& c = s.common;
    c.handOverFlag = 1;
    c.handOverText = text(8, ' ');
    int16 scratch1 = 0, scratch2 = 0;
    s.engine.engineCall(c.selHandOver, c.handOverText, c.subCommand, scratch1, scratch2);
    f.leaveFlag = leaveValue;
    f.pointDone = 1;
}

} // namespace quelmar
