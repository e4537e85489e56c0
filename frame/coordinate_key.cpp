/*
 * Asks for a relative move along one axis until moveWorkingPoint accepts it; a blank answer
 * returns false without moving.
 */
#include "frame/keys.h"

namespace quelmar {

bool coordinateKey(Session& s, Frame& f, char axis) {
    CommonBlock& c = s.common;
    const text prompt =
        axis == 'X' ? "Enter distance to move in X " : "Enter distance to move in Y ";
    while (true) {
        c.inputText = text(8, ' ');
        c.promptText = prompt;
        askText(s);
        if (c.inputText.empty()) {
            return false;
        }
        if (moveWorkingPoint(s, f, axis, c.inputText)) {
            break;
        }
    }
    // The projection precedes the status, which therefore shows the point after the lock has
    // acted.
    if (f.lockOn != 0) {
        projectOnLock(s, f);
    }
    showStatus(s, f);
    return true;
}

} // namespace quelmar
