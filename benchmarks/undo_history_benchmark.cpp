// The host's undo memory on a full entity table (rows 10 to 6944 of lines):
// each iteration builds a history of its full 100 steps from nothing, each
// step a command that changes `rows changed` rows, spread over the table. One
// row is an edit of a line; 6935 rows is a command that rewrites every row of
// the drawing (an import, New, Open). The counters give the memory that the
// history holds at the end: heap_MB as the allocator counts it, held_MB as the
// history counts its own blocks.

#include "platform/host/drawing_history.h"
#include "platform/host/installation.h"
#include "state/entity_rows.h"

#include "benchmarks/sheet_random.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <optional>

namespace quelmar {
namespace {

constexpr double megabyte = 1024.0 * 1024.0;

CommonBlock fullTable() {
    CommonBlock c = newInstallationBlock();
    SheetRandom random(7);
    for (int row = firstDrawingRow; row < c.entityCapacity; ++row) {
        writeLine(c.entities, row,
                  {Attributes{1, 1, 1, 1, 0, 1},
                   {random.between(0, 880), random.between(0, 660)},
                   {random.between(0, 880), random.between(0, 660)}});
    }
    c.entityCount = c.entityCapacity;
    return c;
}

void undoHistoryOnAFullTable(benchmark::State& state) {
    const int changed = static_cast<int>(state.range(0));
    CommonBlock c = fullTable();
    const int drawingRows = c.entityCount - firstDrawingRow;
    const int spacing = std::max(1, drawingRows / changed);
    double heap = 0, held = 0;
    real32 shift = 0;
    for (auto _ : state) {
        const std::size_t heapBefore = mallinfo2().uordblks;
        std::optional<DrawingHistory> history(std::in_place);
        for (std::size_t step = 0; step < DrawingHistory::defaultSteps; ++step) {
            DrawingSnapshot before = history->take(c);
            shift += 1;
            for (int i = 0; i < changed; ++i) {
                const int row =
                    firstDrawingRow + (i * spacing + static_cast<int>(step)) % drawingRows;
                c.entities.setReal(row, 2, shift);
            }
            history->recordChange(std::move(before), c);
        }
        benchmark::DoNotOptimize(history->undoSteps());
        heap = static_cast<double>(mallinfo2().uordblks - heapBefore) / megabyte;
        held = static_cast<double>(history->bytesHeld()) / megabyte;
        history.reset();
    }
    state.counters["heap_MB"] = heap;
    state.counters["held_MB"] = held;
    state.counters["steps"] = static_cast<double>(DrawingHistory::defaultSteps);
}
BENCHMARK(undoHistoryOnAFullTable)
    ->ArgName("rows changed")
    ->Arg(1)
    ->Arg(100)
    ->Arg(6935)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quelmar
