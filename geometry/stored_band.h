#pragma once
// A quick test on stored reals without decoding them: whether two coordinates
// both lie above, or both below, a band. The search of the entity table rejects
// most of its rows with it.

#include "state/mbf.h"

#include <cstdint>

namespace quelmar {

// The four bytes of a cell as one word, least significant byte first: exponent
// (8 bits), sign, fraction (23 bits) from the top down.
inline std::uint32_t storedWord(const Cell& cell) {
    return static_cast<std::uint32_t>(cell[0]) | static_cast<std::uint32_t>(cell[1]) << 8 |
           static_cast<std::uint32_t>(cell[2]) << 16 | static_cast<std::uint32_t>(cell[3]) << 24;
}

// For values without the sign bit, stored words are ordered as the values are
// (a zero exponent is 0, below every other value), so a band with positive
// bounds can be compared word for word. The test is sure but not complete: it
// answers false for what it cannot judge so (a negative value, a bound that is
// not a positive number of ordinary size), which the caller then tests exactly.
class StoredBand {
public:
    StoredBand(float low, float high)
        : lowWord(ordinary(low) ? storedWord(floatToMbf(low)) : 0),
          highWord(ordinary(high) ? storedWord(floatToMbf(high)) : 0xFFFFFFFFu) {}

    // Both values above high, or both below low.
    bool bothOutside(const Cell& a, const Cell& b) const {
        const std::uint32_t u = storedWord(a), v = storedWord(b);
        const bool noSign = ((u | v) & signBit) == 0;
        return noSign & (((u > highWord) & (v > highWord)) | ((u < lowWord) & (v < lowWord)));
    }

private:
    static constexpr std::uint32_t signBit = 0x00800000u;
    static bool ordinary(float bound) { return bound > 1e-30f && bound < 1e30f; }

    std::uint32_t lowWord;  // 0: nothing lies below
    std::uint32_t highWord; // all ones: nothing lies above
};

} // namespace quelmar
