/*
 * Changes the displayed window from the keyboard, either by a digit key that derives new corners
 * from the current window or by recalling a numbered window from the table. Both set the window in
 * the engine and then centre the working point in it.
 */
#include "frame/keys.h"
#include "library/library.h"
#include "library/sound.h"
#include "runtime/number_forms.h"
#include "state/window_of_digit_key.h"

namespace quelmar {

bool digitKey(Session& s, Frame& f, char digit) {
    CommonBlock& c = s.common;
    int16 xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    s.engine.engineCall(c.selGetWindow, xMin, yMin, xMax, yMax);
    // The corners are passed in as the current window and come back as the new one; false leaves
    // the engine's window as it was.
    if (!windowOfDigitKey(digit, xMin, yMin, xMax, yMax)) {
        return false;
    }
    s.engine.engineCall(c.selSetWindow, xMin, yMin, xMax, yMax);
    // Read back so that the working point is centred in the window the engine reports, not the one
    // asked for.
    s.engine.engineCall(c.selGetWindow, xMin, yMin, xMax, yMax);
    centreWorkingPoint(s, f, xMin, yMin, xMax, yMax);
    return true;
}

bool windowRecallKey(Session& s, Frame& f) {
    CommonBlock& c = s.common;
    int16 number = 0;
    while (true) {
        c.inputText = text(2, ' ');
        c.promptText = "WHICH WINDOW NUMBER TO DISPLAY 1 to 8";
        askText(s);
        if (c.inputText.empty()) {
            continue;
        }
        // The answer is rounded before the range test, and anything outside 1 to 8 asks again, so
        // the table is indexed only with 1 to 8.
        number = nearestInt16(textToNumber(c.inputText));
        if (number >= 1 && number <= 8) {
            break;
        }
    }
    // Column 1 holds either xMin or the unused marker, so it is tested before the row is taken as
    // corners.
    if (c.windowTable(number, 1) == windowNotInUse) {
        ShowMessage(s, "WINDOW NUMBER NOT IN USE");
        return false;
    }
    int16 xMin = c.windowTable(number, 1), yMin = c.windowTable(number, 2);
    int16 xMax = c.windowTable(number, 3), yMax = c.windowTable(number, 4);
    s.engine.engineCall(c.selSetWindow, xMin, yMin, xMax, yMax);
    playSound(s, Sound::snap);
    centreWorkingPoint(s, f, xMin, yMin, xMax, yMax);
    return true;
}

} // namespace quelmar
