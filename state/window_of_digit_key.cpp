/*
 * Turns a digit key into an offset for each side of the window, worked out from the window's
 * present size, then adds the offsets and checks the results.
 */
#include "state/window_of_digit_key.h"

#include "runtime/number_forms.h"

namespace quelmar {

namespace {
int half(int value) {
    return nearestInt16(value / 2.0);
}
int quarter(int value) {
    return nearestInt16(value / 4.0);
}
} // namespace

std::optional<WindowChange> windowChangeOfDigitKey(char digit, int w, int h) {
    switch (digit) {
    case '1':
        // A width of 80 grows by 20 on each side to 120. Key 7 then takes off 30 on each side,
        // leaving 60, so the two keys do not undo each other.
        return WindowChange{-quarter(w), -quarter(h), quarter(w), quarter(h)};
    case '7':
        return WindowChange{quarter(w), quarter(h), -quarter(w), -quarter(h)};
    case '2':
        return WindowChange{0, -half(h), 0, -half(h)};
    case '8':
        return WindowChange{0, half(h), 0, half(h)};
    case '4':
        return WindowChange{-half(w), 0, -half(w), 0};
    case '6':
        return WindowChange{half(w), 0, half(w), 0};
    default:
        return std::nullopt;
    }
}

bool windowOfDigitKey(char digit, int16& xMin, int16& yMin, int16& xMax, int16& yMax) {
    const auto change = windowChangeOfDigitKey(digit, xMax - xMin, yMax - yMin);
    if (!change) {
        return false;
    }
    // Goes through locals, because assigning the sides directly would leave the window half
    // changed when a later one overflows.
    const int16 newXMin = checkedInt16(xMin + change->xMin);
    const int16 newYMin = checkedInt16(yMin + change->yMin);
    const int16 newXMax = checkedInt16(xMax + change->xMax);
    const int16 newYMax = checkedInt16(yMax + change->yMax);
    xMin = newXMin, yMin = newYMin, xMax = newXMax, yMax = newYMax;
    return true;
}

} // namespace quelmar
