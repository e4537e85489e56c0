#pragma once
// The 4-byte binary real format (MBF) in which the package stores reals: the
// entity table holds its cells in this form because drawing and symbol files
// are those bytes copied raw.

#include <array>
#include <bit>
#include <cstdint>

namespace quelmar {

// One 4-byte slot of the entity table, least significant byte first.
using Cell = std::array<std::uint8_t, 4>;

// Zero, subnormals and values near or beyond the format's limits.
Cell floatToMbfGeneral(float value);

// A float beyond the format's range (or not a number) is the failure overflow;
// a magnitude below its smallest value becomes 0. Every normal float that fits
// maps bit for bit: the exponent moves up by 2, the sign goes to bit 7 of byte 2.
inline Cell floatToMbf(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const std::uint32_t exponent = (bits >> 23) & 0xFFu;
    constexpr std::uint32_t largestStorable = 253;
    if (exponent == 0 || exponent > largestStorable) [[unlikely]] {
        return floatToMbfGeneral(value);
    }
    return {static_cast<std::uint8_t>(bits & 0xFFu), static_cast<std::uint8_t>((bits >> 8) & 0xFFu),
            static_cast<std::uint8_t>(((bits >> 16) & 0x7Fu) | ((bits >> 24) & 0x80u)),
            static_cast<std::uint8_t>(exponent + 2)};
}

// Magnitudes below 2^-127, which have no normal float.
float mbfToSmallFloat(const Cell& cell);

// Scans read thousands of cells, so the common case is a bit-for-bit mapping:
// the stored form is exponent (8 bits), sign, fraction (23 bits) from the last
// byte down, its exponent the float's plus 2.
inline float mbfToFloat(const Cell& cell) {
    const std::uint32_t stored =
        static_cast<std::uint32_t>(cell[0]) | static_cast<std::uint32_t>(cell[1]) << 8 |
        static_cast<std::uint32_t>(cell[2]) << 16 | static_cast<std::uint32_t>(cell[3]) << 24;
    const std::uint32_t exponent = stored >> 24;
    if (exponent >= 3) [[likely]] {
        const std::uint32_t sign = (stored << 8) & 0x80000000u;
        return std::bit_cast<float>(sign | ((exponent - 2) << 23) | (stored & 0x7FFFFFu));
    }
    return exponent == 0 ? 0.0f : mbfToSmallFloat(cell);
}

} // namespace quelmar
