#pragma once
// Random figures for the benchmarks' drawings. The generator's raw output is
// fixed by the standard, so a drawing is the same on every machine.

#include "state/common_block.h"

#include <cstdint>
#include <random>

namespace quelmar {

class SheetRandom {
public:
    explicit SheetRandom(std::uint32_t seed) : engine(seed) {}
    real32 between(real32 low, real32 high) {
        const double unit = static_cast<double>(engine()) / 4294967296.0;
        return static_cast<real32>(low + (high - low) * unit);
    }
    int below(int n) { return static_cast<int>(engine() % static_cast<std::uint32_t>(n)); }
    bool oneIn(int n) { return below(n) == 0; }

private:
    std::mt19937 engine;
};

} // namespace quelmar
