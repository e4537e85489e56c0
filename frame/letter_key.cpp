/*
 * Carries out the letters shared by the commands, the short ones in letterKey itself and the
 * others through helpers or separate key handlers. Each result tells handleKey whether to copy the
 * working point to the cursor. Ortho and the angle lock exclude each other, so the key of either
 * clears the other.
 */
#include "frame/keys.h"
#include "library/sound.h"

namespace quelmar {

namespace {
void projectIfLocked(Session& s, Frame& f) {
    if (f.lockOn != 0) {
        projectOnLock(s, f);
    }
}

bool orthoKey(Session& s, Frame& f) {
    f.lockOn = 0;
    f.orthoOn = f.orthoOn == 0 ? 1 : 0;
    if (f.pastFirstStep) {
        showStatus(s, f);
    }
    // The cursor follows only if inputState was 2 before handleKey set it to 3.
    return f.savedInputState == 2;
}

bool lockKey(Session& s, Frame& f) {
    CommonBlock& c = s.common;
    f.orthoOn = 0;
    f.lockOn = f.lockOn == 0 ? 1 : 0;
    if (f.lockOn != 0 && c.lockAngle < 0) {
        c.lockAngle = 45;
        // The projection works from the radians, which must follow the new angle.
        f.lockRadians = c.lockAngle * c.piValue / 180.0f;
    }
    if (f.pastFirstStep && f.lockOn != 0) {
        projectOnLock(s, f);
    }
    return true;
}

bool stepBackKey(Session& s, Frame& f) {
    // The first step has none before it, so the key then only copies the cursor.
    if (!f.pastFirstStep) {
        return true;
    }
    playSound(s, Sound::leave);
    f.stepBack = 1;
    f.pointDone = 1;
    return true;
}
} // namespace

bool letterKey(Session& s, Frame& f, char letter) {
    CommonBlock& c = s.common;
    switch (letter) {
    case 'H':
        f.workY = f.lastY;
        // The new y may lie off the locked line, so the projection is worked out again.
        projectIfLocked(s, f);
        return true;
    case 'V':
        f.workX = f.lastX;
        projectIfLocked(s, f);
        return true;
    case 'D':
        playSound(s, Sound::accept);
        f.pointDone = 1;
        // The copy puts the working point into the cursor before the input loop ends and getPoint
        // adjusts it.
        return true;
    case 'S':
        return stepBackKey(s, f);
    case 'Z':
        f.lastX = c.cursorX;
        f.lastY = c.cursorY;
        return true;
    case 'N':
        snapToNearestNode(s, f);
        return true;
    case 'P':
        c.datumX = f.workX;
        c.datumY = f.workY;
        return true;
    case 'O':
        return orthoKey(s, f);
    case 'F':
        return lockKey(s, f);
    case 'K':
        // K does nothing beyond the cursor copy that true asks for.
        return true;
    case 'X':
    case 'Y':
        return coordinateKey(s, f, letter);
    case 'A':
        return angleKey(s, f);
    case 'L':
        return lengthKey(s, f);
    case 'G':
        return gridKey(s, f);
    case 'C':
        return incrementKey(s, f);
    case 'W':
        return windowRecallKey(s, f);
    case 'T':
        return snapChoiceKey(s, f);
    case 'Q':
        return runningSnapKey(s, f);
    default:
        return false;
    }
}

} // namespace quelmar
