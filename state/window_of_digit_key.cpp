#include "state/window_of_digit_key.h"

#include "runtime/number_forms.h"

namespace quelmar {

namespace {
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

} // namespace quelmar
