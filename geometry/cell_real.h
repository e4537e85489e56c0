#pragma once
// Reading a real straight from its stored bytes, for scans that read thousands of
// cells: the four stored bytes map onto a single-precision float bit for bit.

#include "state/mbf.h"

#include <bit>
#include <cstdint>

namespace quelmar {

// The same value as mbfToFloat. The stored form is exponent (8 bits), sign,
// fraction (23 bits) from the last byte down, its exponent the float's plus 2;
// exponents 1 and 2 (magnitudes below 2^-127) have no normal float and take the
// general path.
inline float cellReal(const Cell& cell) {
    const std::uint32_t stored =
        static_cast<std::uint32_t>(cell[0]) | static_cast<std::uint32_t>(cell[1]) << 8 |
        static_cast<std::uint32_t>(cell[2]) << 16 | static_cast<std::uint32_t>(cell[3]) << 24;
    const std::uint32_t exponent = stored >> 24;
    if (exponent >= 3) [[likely]] {
        const std::uint32_t sign = (stored << 8) & 0x80000000u;
        return std::bit_cast<float>(sign | ((exponent - 2) << 23) | (stored & 0x7FFFFFu));
    }
    return exponent == 0 ? 0.0f : mbfToFloat(cell);
}

} // namespace quelmar
