/*
 * Converts the reals that the header's bit-for-bit paths hand over, working on the value by powers
 * of two instead of on its bits.
 */
#include "state/mbf.h"

#include "runtime/failure.h"

#include <cmath>

namespace quelmar {

namespace {
constexpr int exponentBias = 152; // value = m * 2^(e - 152) with a 24-bit m
constexpr std::uint32_t hiddenBit = 1u << 23;
} // namespace

Cell floatToMbfGeneral(float value) {
    if (!std::isfinite(value)) {
        raiseFailure(failure::overflow, "real beyond the stored number range");
    }
    if (value == 0.0f) {
        return {0, 0, 0, 0};
    }
    int power = 0;
    // The fraction lies in [0.5, 1), so the mantissa is whole and has its top bit set: 1.0 is 0.5
    // x 2^1, giving mantissa 2^23 and exponent 1 - 24 + 152 = 129.
    const double fraction = std::frexp(std::fabs(static_cast<double>(value)), &power);
    const auto mantissa = static_cast<std::uint32_t>(std::ldexp(fraction, 24));
    const int exponent = power - 24 + exponentBias;
    if (exponent > 255) {
        raiseFailure(failure::overflow, "real beyond the stored number range");
    }
    // A stored exponent of 0 means zero, so magnitudes below 2^-128 end here.
    if (exponent < 1) {
        return {0, 0, 0, 0};
    }
    const std::uint32_t bits = mantissa - hiddenBit;
    const std::uint8_t sign = value < 0.0f ? 0x80 : 0x00;
    return {static_cast<std::uint8_t>(bits & 0xFFu), static_cast<std::uint8_t>((bits >> 8) & 0xFFu),
            static_cast<std::uint8_t>(((bits >> 16) & 0x7Fu) | sign),
            static_cast<std::uint8_t>(exponent)};
}

float mbfToSmallFloat(const Cell& cell) {
    const std::uint32_t mantissa = hiddenBit | (static_cast<std::uint32_t>(cell[2] & 0x7Fu) << 16) |
                                   (static_cast<std::uint32_t>(cell[1]) << 8) | cell[0];
    // Exact as a double; the cast to a subnormal float can round away the last one or two bits.
    const double magnitude = std::ldexp(static_cast<double>(mantissa), cell[3] - exponentBias);
    return static_cast<float>((cell[2] & 0x80u) != 0 ? -magnitude : magnitude);
}

} // namespace quelmar
