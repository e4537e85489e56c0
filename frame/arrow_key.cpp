#include "frame/keys.h"
#include "frame/plain_number_text.h"

namespace quelmar {

bool arrowKey(Session& s, Frame& f, int16 scan) {
    const CommonBlock& c = s.common;
    const bool grid = c.cursorMode == cursorMode::snapToGrid;
    char axis = 'X';
    char sign = '+';
    switch (scan) {
    case scanCode::up:
        axis = 'Y';
        break;
    case scanCode::down:
        axis = 'Y';
        sign = '-';
        break;
    case scanCode::left:
        sign = '-';
        break;
    case scanCode::right:
        break;
    default:
        return false; // the rest of the cursor block does nothing
    }
    const real32 step = axis == 'X' ? (grid ? c.gridStepX : c.cursorIncrement)
                                    : (grid ? c.gridStepY : c.cursorIncrement);
    // The move is the typed relative move of the X and Y keys.
    if (!moveWorkingPoint(s, f, axis, text(1, sign) + plainNumberText(step))) {
        return false;
    }
    if (f.lockOn != 0) {
        projectOnLock(s, f);
    }
    return true;
}

} // namespace quelmar
