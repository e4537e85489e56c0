#pragma once
// The 4-byte Microsoft Binary Format in which the package stores reals: the
// entity table holds its cells in this form because drawing and symbol files
// are those bytes copied raw.

#include <array>
#include <cstdint>

namespace quelmar {

// One 4-byte slot of the entity table, least significant byte first.
using Cell = std::array<std::uint8_t, 4>;

// A float beyond the format's range (or not a number) is the failure overflow;
// a magnitude below its smallest value becomes 0.
Cell floatToMbf(float value);
float mbfToFloat(const Cell& cell);

} // namespace quelmar
