#include "frame/keys.h"
#include "runtime/number_forms.h"

namespace quelmar {

namespace {
// The engine's coordinates are 16-bit: a point beyond them is refused on both sides.
bool withinEngineRange(const Session& s, real32 millimetres) {
    const double engine = static_cast<double>(millimetres) * s.common.engineScale;
    return engine <= 32767.0 && engine >= -32768.0;
}
} // namespace

bool moveWorkingPoint(Session& s, Frame& f, char axis, const text& answer) {
    CommonBlock& c = s.common;
    real32& work = axis == 'X' ? f.workX : f.workY;
    const real32 datum = axis == 'X' ? c.datumX : c.datumY;
    const real32 value = textToNumber(answer);
    const bool relative = answer.find_first_of("+-") != text::npos;
    const real32 moved = relative ? work + value / c.unitFactor : value / c.unitFactor + datum;
    if (!withinEngineRange(s, moved)) {
        return false;
    }
    work = moved;
    return true;
}

void centreWorkingPoint(Session& s, Frame& f, int16 xMin, int16 yMin, int16 xMax, int16 yMax) {
    const real32 scale = s.common.engineScale;
    f.workX = (static_cast<real32>(xMax - xMin) * 0.5f + static_cast<real32>(xMin)) / scale;
    f.workY = (static_cast<real32>(yMax - yMin) * 0.5f + static_cast<real32>(yMin)) / scale;
}

} // namespace quelmar
