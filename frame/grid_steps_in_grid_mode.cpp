/*
 * Copies the grid steps to the cursor steps, in grid mode only.
 */
#include "frame/frame.h"

namespace quelmar {

void gridStepsInGridMode(CommonBlock& c) {
    if (c.cursorMode == cursorMode::snapToGrid) {
        c.cursorStepX = c.gridStepX;
        c.cursorStepY = c.gridStepY;
    }
}

} // namespace quelmar
