#include "frame/keys.h"
#include "library/library.h"
#include "library/sound.h"
#include "runtime/number_forms.h"

namespace quelmar {

namespace {
constexpr int16 windowNotInUse = 9999;

int16 half(int value) {
    return nearestInt16(value / 2.0);
}
int16 quarter(int value) {
    return nearestInt16(value / 4.0);
}
} // namespace

bool windowOfDigitKey(char digit, int16& xMin, int16& yMin, int16& xMax, int16& yMax) {
    const int w = xMax - xMin;
    const int h = yMax - yMin;
    int dxMin = 0, dyMin = 0, dxMax = 0, dyMax = 0;
    switch (digit) {
    case '1':
        dxMin = -quarter(w), dxMax = quarter(w), dyMin = -quarter(h), dyMax = quarter(h);
        break;
    case '7':
        dxMin = quarter(w), dxMax = -quarter(w), dyMin = quarter(h), dyMax = -quarter(h);
        break;
    case '2':
        dyMin = dyMax = -half(h);
        break;
    case '8':
        dyMin = dyMax = half(h);
        break;
    case '4':
        dxMin = dxMax = -half(w);
        break;
    case '6':
        dxMin = dxMax = half(w);
        break;
    default:
        return false;
    }
    const int16 newXMin = checkedInt16(xMin + dxMin), newYMin = checkedInt16(yMin + dyMin);
    const int16 newXMax = checkedInt16(xMax + dxMax), newYMax = checkedInt16(yMax + dyMax);
    xMin = newXMin, yMin = newYMin, xMax = newXMax, yMax = newYMax;
    return true;
}

bool digitKey(Session& s, Frame& f, char digit) {
    CommonBlock& c = s.common;
    int16 xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    s.engine.engineCall(c.selGetWindow, xMin, yMin, xMax, yMax);
    if (!windowOfDigitKey(digit, xMin, yMin, xMax, yMax)) {
        return false;
    }
    s.engine.engineCall(c.selSetWindow, xMin, yMin, xMax, yMax);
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
        number = nearestInt16(textToNumber(c.inputText));
        if (number >= 1 && number <= 8) {
            break;
        }
    }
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
