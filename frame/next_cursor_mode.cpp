/*
 * Steps the cursor mode round its cycle, shows the mode's name for a moment in place of the
 * prompt, and sets the cursor steps that go with the mode.
 */
#include "frame/frame.h"
#include "library/library.h"
#include "library/sound.h"

#include <cmath>

namespace quelmar {

void nextCursorMode(Session& s) {
    CommonBlock& c = s.common;
    c.cursorMode = static_cast<int16>(c.cursorMode + 1);
    // A mode below the range is caught too, not just the step past the last one.
    if (c.cursorMode > cursorMode::last || c.cursorMode < cursorMode::step) {
        c.cursorMode = cursorMode::step;
    }
    static const text names[] = {"CURSOR STEP", "SNAP CURSOR TO NODES", "SNAP TO GRID"};
    // Kept so that the command's own prompt can be shown again after the pause.
    c.savedPrompt = c.promptText;
    c.promptText = names[c.cursorMode - 1];
    ShowPrompt(s, c.promptText);
    c.promptText = c.savedPrompt;
    playSound(s, Sound::mode);
    Pause(s, 0.5f);
    ShowPrompt(s, c.promptText);
    if (c.cursorMode == cursorMode::snapToGrid) {
        c.cursorStepX = c.gridStepX;
        c.cursorStepY = c.gridStepY;
    } else {
        c.cursorStepX = c.cursorStepY = std::fabs(c.cursorIncrement);
    }
}

} // namespace quelmar
