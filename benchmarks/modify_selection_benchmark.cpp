// The modify command's window selection over a full entity table: rows 10 to
// 6944 of mixed lines, arcs and texts on the 800 x 570 mm sheet. Each
// iteration is one window, about a quarter of the sheet, taken from left to
// right (what lies wholly inside) or from right to left (what it touches).

#include "commands/modify/modify_state.h"

#include "benchmarks/full_drawing.h"

#include <benchmark/benchmark.h>

namespace quelmar {
namespace {

void selectByWindow(benchmark::State& state, bool inside) {
    const CommonBlock& c = fullTable::drawing().common;
    const Point low{200, 140}, high{600, 430};
    std::size_t taken = 0;
    for (auto _ : state) {
        const std::vector<int> rows =
            inside ? entitiesInWindow(c, low, high) : entitiesInWindow(c, high, low);
        taken = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["entities"] = static_cast<double>(taken);
}

void BM_SelectByWindowInside(benchmark::State& state) {
    selectByWindow(state, true);
}
BENCHMARK(BM_SelectByWindowInside)->Unit(benchmark::kMicrosecond);

void BM_SelectByWindowTouching(benchmark::State& state) {
    selectByWindow(state, false);
}
BENCHMARK(BM_SelectByWindowTouching)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quelmar
