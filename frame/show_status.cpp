/*
 * Shows the cursor's offsets from the datum and from the last point, with the length and angle of
 * that last step. Lengths are scaled by unitFactor, but the angle comes from the unscaled
 * differences. Each value is cut or padded to ten characters, so a shorter one leaves no change in
 * the field's width.
 */
#include "frame/format_number.h"
#include "frame/frame.h"
#include "runtime/number_forms.h"

#include <cmath>

namespace quelmar {

namespace {
constexpr char degreeSign = static_cast<char>(248); // the display's code page
constexpr real32 angleGuard = 0.0000001f;           // keeps atan defined straight up or down

text field10(const text& value) {
    text field = value.substr(0, 10);
    field.resize(10, ' ');
    return field;
}

// The arctangent covers only -90 to 90 degrees, so the signs pick the quadrant: dx -1, dy 1 gives
// -45 + 180 = 135, and dx 1, dy -1 gives -45 + 360 = 315.
real32 directionDegrees(const CommonBlock& c, real32 dx, real32 dy) {
    real32 degrees = std::atan(dy / (dx + angleGuard)) / c.piValue * 180.0f;
    if (dx < 0) {
        degrees += 180.0f;
    } else if (dy < 0) {
        degrees += 360.0f;
    }
    return degrees;
}

// Works from the printed form of the angle, and truncates degrees and minutes: 30.5 leaves 0.5 *
// 60000 = 30000 thousandths of a minute, shown as 30 minutes.
text angleText(const CommonBlock& c, real32 dx, real32 dy) {
    const real32 shown = textToNumber(formatNumber(directionDegrees(c, dx, dy)));
    const real32 degrees = std::trunc(shown);
    const real32 thousandths = std::trunc((shown - degrees) * 60000.0f);
    const real32 minutes = std::trunc(thousandths / 1000.0f);
    return shortRealText(degrees) + degreeSign + shortRealText(minutes) + "'";
}
} // namespace

void showStatus(Session& s, Frame& f) {
    CommonBlock& c = s.common;
    int16 scratch1 = 0, scratch2 = 0, scratch3 = 0, flag = 0;
    s.engine.engineCall(c.selStatusCheck, scratch1, scratch2, scratch3, flag);
    // A nonzero flag from the engine suppresses the whole display.
    if (flag != 0) {
        return;
    }
    const real32 dx = c.cursorX - f.lastX;
    const real32 dy = c.cursorY - f.lastY;
    const real32 length = (dx == 0 && dy == 0) ? 0.0f : std::sqrt(dx * dx + dy * dy) * c.unitFactor;
    text xd = "Xd=" + field10(formatNumber((c.cursorX - c.datumX) * c.unitFactor));
    text yd = "Yd=" + field10(formatNumber((c.cursorY - c.datumY) * c.unitFactor));
    text xr = "Xr=" + field10(formatNumber(dx * c.unitFactor));
    text yr = "Yr=" + field10(formatNumber(dy * c.unitFactor));
    text l = "L=" + field10(formatNumber(length));
    text a = "A=" + field10(angleText(c, dx, dy));
    s.engine.engineCall(c.selShowCoordinates, xd, yd, xr, yr);
    s.engine.engineCall(c.selShowLengthAngle, l, a, c.statusRow, c.statusColumn);
}

} // namespace quelmar
