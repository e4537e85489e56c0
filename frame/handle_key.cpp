/*
 * Handles one key event: dispatchKey passes the key to its handler, whose result says whether the
 * cursor takes the working point. handleKey then refreshes the status line and the engine cursor,
 * also after a failure, so that the input loop can go on.
 */
#include "frame/frame.h"
#include "frame/keys.h"
#include "library/sound.h"

#include <cctype>

namespace quelmar {

namespace {
bool isEnterBackspaceOrSpace(char key) {
    return key == '\r' || key == '\b' || key == ' ';
}

bool dispatchKey(Session& s, Frame& f, bool extended, char key) {
    // The key after T chooses the snap, before any letter of the command's.
    if (f.snapChoicePending) {
        return takeSnapChoice(s, f, extended, key);
    }
    if (extended) {
        const auto scan = static_cast<int16>(static_cast<unsigned char>(key));
        // Scan codes above 70 go to the arrow handler; lower ones, such as 59 for F1, go to the
        // command and never copy the cursor.
        if (scan > 70) {
            return arrowKey(s, f, scan);
        }
        if (f.functionKey) {
            f.functionKey(scan);
        }
        return false;
    }
    if (key >= '1' && key <= '9') {
        return digitKey(s, f, key);
    }
    if (isEnterBackspaceOrSpace(key)) {
        return true;
    }
    const auto letter = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    // An empty result passes the letter on to the shared table, while false means the command took
    // it and wants no cursor copy.
    if (f.commandLetter) {
        if (const std::optional<bool> copy = f.commandLetter(letter)) {
            return *copy;
        }
    }
    return letterKey(s, f, letter);
}
} // namespace

void handleKey(Session& s, Frame& f) {
    CommonBlock& c = s.common;
    // An engineX of 0 marks an extended key with its scan code in engineY; otherwise engineX is
    // the character itself.
    const bool extended = c.engineX == 0;
    f.keyText = text(1, static_cast<char>(extended ? c.engineY : c.engineX));
    f.savedInputState = c.inputState;
    c.inputState = 3;
    const real32 savedWorkX = f.workX, savedWorkY = f.workY;
    const real32 savedCursorX = c.cursorX, savedCursorY = c.cursorY;
    bool copyCursor = false;
    f.snapMarker.reset();
    try {
        copyCursor = dispatchKey(s, f, extended, f.keyText[0]);
        // A key that would put the working point beyond the engine range is refused.
        toEngineUnits(s, f.workX);
        toEngineUnits(s, f.workY);
    } catch (const RunFailure&) {
        // A failure while a key is handled only abandons that key.
        playSound(s, Sound::refuse);
        // Only the working point and the cursor are put back; anything else the handler changed
        // stays changed.
        f.workX = savedWorkX;
        f.workY = savedWorkY;
        c.cursorX = savedCursorX;
        c.cursorY = savedCursorY;
        copyCursor = false;
    }
    if (copyCursor) {
        c.cursorX = f.workX;
        c.cursorY = f.workY;
    }
    c.inputState = f.savedInputState;
    f.keyText.clear();
    showStatus(s, f);
    setEngineCursor(s, f);
    int16 scratch = 0;
    s.engine.engineCall(c.selMarkPoint, c.engineX, c.engineY, c.markStyle, scratch);
}

} // namespace quelmar
