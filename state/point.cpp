/*
 * Converts between millimetres and the engine's units by the scale in the common block.
 * engineUnitsWithin does the rounding and the range check; toEngineUnits only turns its empty
 * result into a failure, so both accept the same values.
 */
#include "state/point.h"

#include "runtime/failure.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

std::optional<int16> engineUnitsWithin(const CommonBlock& c, real32 millimetres) {
    // The default rounding mode rounds an exact half to even.
    const double rounded = std::nearbyint(static_cast<double>(millimetres * c.engineScale));
    // Negated so that a NaN, which fails both comparisons, also gives nothing. The test follows
    // the rounding, so 32767.4 still fits.
    if (!(rounded >= engineLow && rounded <= engineHigh)) {
        return std::nullopt;
    }
    return static_cast<int16>(rounded);
}

int16 toEngineUnits(const CommonBlock& c, real32 millimetres) {
    if (const std::optional<int16> units = engineUnitsWithin(c, millimetres)) {
        return *units;
    }
    raiseFailure(failure::overflow, "engine value of " + std::to_string(millimetres) +
                                        " mm beyond " + std::to_string(engineLow) + ".." +
                                        std::to_string(engineHigh));
}

real32 toMillimetres(const CommonBlock& c, real32 engineUnits) {
    return engineUnits / c.engineScale;
}

int16 clampedEngineUnits(double engineValue) {
    return static_cast<int16>(std::clamp(std::nearbyint(engineValue),
                                         static_cast<double>(engineLow),
                                         static_cast<double>(engineHigh)));
}

} // namespace quelmar
