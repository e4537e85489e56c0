/*
 * Places the working point from a typed coordinate or at a window's centre.
 */
#include "frame/keys.h"
#include "runtime/number_forms.h"

namespace quelmar {

bool moveWorkingPoint(Session& s, Frame& f, char axis, const text& answer) {
    CommonBlock& c = s.common;
    real32& work = axis == 'X' ? f.workX : f.workY;
    const real32 datum = axis == 'X' ? c.datumX : c.datumY;
    const real32 value = textToNumber(answer);
    // A sign anywhere makes the value relative. With unitFactor 1, the point at 20 and the datum
    // at 100, "+5" gives 25 and "5" gives 105.
    const bool relative = answer.find_first_of("+-") != text::npos;
    const real32 moved = relative ? work + value / c.unitFactor : value / c.unitFactor + datum;
    // The engine's coordinates are 16-bit: a point beyond them is refused.
    if (!inEngineRange(c, moved)) {
        return false;
    }
    work = moved;
    return true;
}

void centreWorkingPoint(Session& s, Frame& f, int16 xMin, int16 yMin, int16 xMax, int16 yMax) {
    const CommonBlock& c = s.common;
    // Halving as a real keeps the half unit: 0 and 5 give 2.5.
    f.workX = toMillimetres(c, static_cast<real32>(xMax - xMin) * 0.5f + static_cast<real32>(xMin));
    f.workY = toMillimetres(c, static_cast<real32>(yMax - yMin) * 0.5f + static_cast<real32>(yMin));
}

} // namespace quelmar
