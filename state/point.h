#pragma once
// A point of the sheet in millimetres, and the drawing engine's 16-bit
// coordinates: the one conversion between the two, and the one clamp for
// figures that may reach past the edge of the engine range.

#include "state/common_block.h"

#include <optional>

namespace quelmar {

struct Point {
    real32 x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// A point of the arithmetic between reading rows and storing the result: the
// rows hold real32, but the geometry computes in double so that its roundings
// stay far below its tolerances. Each value is converted once when read and
// once when stored.
struct PrecisePoint {
    double x = 0, y = 0;
    bool operator==(const PrecisePoint&) const = default;
};

inline PrecisePoint precise(Point p) {
    return {p.x, p.y};
}
inline real32 storedReal(double value) {
    return static_cast<real32>(value);
}
inline Point stored(PrecisePoint p) {
    return {storedReal(p.x), storedReal(p.y)};
}

// The engine's coordinates are 16-bit signed numbers.
inline constexpr int16 engineLow = -32768;
inline constexpr int16 engineHigh = 32767;
// Sines, cosines and slants go to the engine multiplied by this.
inline constexpr double engineDirectionUnit = 32768;

// The nearest integer to millimetres x engineScale, the product taken in single
// precision and an exact half rounded to even; nothing when it lies beyond the
// engine range.
std::optional<int16> engineUnitsWithin(const CommonBlock& c, real32 millimetres);
// The same, with a value beyond the engine range the failure overflow.
int16 toEngineUnits(const CommonBlock& c, real32 millimetres);
inline bool inEngineRange(const CommonBlock& c, real32 millimetres) {
    return engineUnitsWithin(c, millimetres).has_value();
}
inline bool inEngineRange(const CommonBlock& c, Point p) {
    return inEngineRange(c, p.x) && inEngineRange(c, p.y);
}
// Engine units (whole or not) as millimetres.
real32 toMillimetres(const CommonBlock& c, real32 engineUnits);

// An engine value rounded to the nearest (a half to even) and held to the
// engine range: for figures that may deliberately reach past its edge, where
// the engine clips them.
int16 clampedEngineUnits(double engineValue);

} // namespace quelmar
