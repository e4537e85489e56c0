// The entity pick's search, the node snap and the crossing snap over a full entity table: rows 10
// to 6944 of mixed lines and arcs on the 800 x 570 mm sheet, searched from
// points spread over the sheet. Each iteration is one search; in the mouse
// move's benchmarks, one pointer move in a command's point input.

#include "frame/frame.h"
#include "geometry/entity_search.h"
#include "geometry/snap_point.h"
#include "library/library.h"
#include "state/attribute_word.h"
#include "state/snap_set.h"
#include "tests/support/headless_session.h"

#include "benchmarks/sheet_random.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <stdexcept>
#include <vector>

namespace quelmar {
namespace {

constexpr real32 sheetWidth = 800, sheetHeight = 570;
constexpr int fullCount = 6945; // rows 10 .. 6944 in use: entityCapacity

// A line from a point of the sheet, cut off at its edges.
void addLine(EntityTable& table, int row, SheetRandom& random) {
    const real32 x = random.between(0, sheetWidth), y = random.between(0, sheetHeight);
    const real32 length = random.between(5, 100);
    const real32 direction = random.between(0, 2 * std::numbers::pi_v<real32>);
    table.setWord(row, 1, packAttributes({1, 1, 1, 1, 0, 1}));
    table.setReal(row, 2, x);
    table.setReal(row, 3, y);
    table.setReal(row, 4, std::clamp(x + length * std::cos(direction), 0.0f, sheetWidth));
    table.setReal(row, 5, std::clamp(y + length * std::sin(direction), 0.0f, sheetHeight));
}

// A counter-clockwise arc (class 4), or now and then a full circle (class 2),
// inside the sheet.
void addArc(EntityTable& table, int row, SheetRandom& random) {
    const real32 radius = random.between(5, 60);
    const real32 cx = random.between(radius, sheetWidth - radius);
    const real32 cy = random.between(radius, sheetHeight - radius);
    const bool circle = random.oneIn(4);
    const real32 start = random.between(0, 360);
    const real32 end = circle ? start : start + random.between(10, 180);
    const auto at = [&](real32 degrees, int column) {
        const real32 a = degrees * std::numbers::pi_v<real32> / 180.0f;
        table.setReal(row, column, cx + radius * std::cos(a));
        table.setReal(row, column + 1, cy + radius * std::sin(a));
    };
    table.setWord(row, 1, packAttributes({circle ? 2 : 4, 1, 1, 1, 0, 2}));
    at(start, 2);
    at(end, 4);
    table.setWord(row + 1, 1, packAngleWord(start, end >= 360 ? end - 360 : end));
    table.setReal(row + 1, 2, cx);
    table.setReal(row + 1, 3, cy);
    table.setReal(row + 1, 4, table.real(row, 2));
    table.setReal(row + 1, 5, table.real(row, 3));
}

struct FullDrawing {
    FullDrawing() {
        SheetRandom random{20240301u};
        int row = firstDrawingRow;
        while (row < fullCount) {
            // One entity in three an arc; the last row takes a line.
            if (row + 1 < fullCount && random.oneIn(3)) {
                addArc(common.entities, row, random);
                row += 2;
            } else {
                addLine(common.entities, row, random);
                row += 1;
            }
        }
        common.entityCount = fullCount;
        // The crossing snap keeps its crossings on the sheet and turns by pi.
        common.cursorLimitX = sheetWidth;
        common.cursorLimitY = sheetHeight;
        common.piValue = std::numbers::pi_v<real32>;
        for (int i = 0; i < 64; ++i) {
            points.push_back({random.between(0, sheetWidth), random.between(0, sheetHeight)});
        }
    }

    CommonBlock common = withEmptyTable();
    std::vector<Point> points;

private:
    // The table and levels of a new installation: 7000 rows, every level on.
    static CommonBlock withEmptyTable() {
        CommonBlock block;
        block.entities = EntityTable(7000);
        block.levelOn = Table<int16>::vector(15);
        block.levelOn.fill(1);
        return block;
    }
};

const FullDrawing& drawing() {
    static const FullDrawing full;
    return full;
}

void searchFullTable(benchmark::State& state, int16 pickClass, int16 arcClassMerge) {
    const FullDrawing& d = drawing();
    EntitySearch search;
    search.pickClass = pickClass;
    search.arcTolerance = 10; // 10 x the default cursor increment
    search.halfBox = 8;       // the whole sheet in view
    search.endRow = d.common.entityCount;
    std::size_t next = 0;
    int found = 0;
    for (auto _ : state) {
        search.point = d.points[next++ % d.points.size()];
        const EntityPick pick =
            searchEntity(search, d.common.entities, d.common.levelOn, arcClassMerge);
        found += pick.pickedRow != 0 ? 1 : 0;
        benchmark::DoNotOptimize(pick);
    }
    state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * (d.common.entityCount - firstDrawingRow));
}

void BM_SearchEntityLines(benchmark::State& state) {
    searchFullTable(state, 1, 0);
}
BENCHMARK(BM_SearchEntityLines)->Unit(benchmark::kMicrosecond);

// With arcClassMerge set, circles (class 2) and arcs (class 4) are all tested.
void BM_SearchEntityArcs(benchmark::State& state) {
    searchFullTable(state, 2, 1);
}
BENCHMARK(BM_SearchEntityArcs)->Unit(benchmark::kMicrosecond);

void BM_SnapToNode(benchmark::State& state) {
    const FullDrawing& d = drawing();
    std::size_t next = 0;
    for (auto _ : state) {
        const Point p = d.points[next++ % d.points.size()];
        real32 radius = 8, x = p.x, y = p.y, nodeX = 0, nodeY = 0;
        SnapToNode(d.common.entities, d.common.entityCount, radius, x, y, nodeX, nodeY);
        benchmark::DoNotOptimize(nodeX);
        benchmark::DoNotOptimize(nodeY);
    }
    state.SetItemsProcessed(state.iterations() * (d.common.entityCount - firstDrawingRow));
}
BENCHMARK(BM_SnapToNode)->Unit(benchmark::kMicrosecond);

// The crossings of every pair of elements within 8 mm, as T X with the whole
// sheet in view.
void BM_SnapToCrossing(benchmark::State& state) {
    const FullDrawing& d = drawing();
    std::size_t next = 0;
    int found = 0;
    for (auto _ : state) {
        const Point p = d.points[next++ % d.points.size()];
        const std::optional<SnapFound> crossing = findSnap(
            d.common, {.kind = SnapKind::crossing, .cursor = precise(p), .radius = 8, .last = {}});
        found += crossing ? 1 : 0;
        benchmark::DoNotOptimize(crossing);
    }
    state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * (d.common.entityCount - firstDrawingRow));
}
BENCHMARK(BM_SnapToCrossing)->Unit(benchmark::kMicrosecond);

// A mouse move reads no input of its own.
class NoInput : public InputSource {
public:
    InputEvent nextEvent(int16, int16) override { throw std::runtime_error("no input in a move"); }
    text nextLine(const text& current) override { return current; }
    int16 nextYesNo() override { return 0; }
};

class NoKeys : public Keyboard {
public:
    void waitForKey() override { throw std::runtime_error("no key in a move"); }
};

// The frame's pointer event with the button up, the whole sheet in view (the
// snaps' reach 16 mm) and the last point in the sheet's middle: with the
// running snap of the set given, it looks for the point a click would take.
void mouseMovesOverFullTable(benchmark::State& state, int16 snaps) {
    const FullDrawing& d = drawing();
    NoInput input;
    NoKeys keys;
    NullTrace trace;
    testing_support::HeadlessSession headless(input, keys, trace, {});
    CommonBlock& c = headless.block;
    c.entities = d.common.entities;
    c.entityCount = d.common.entityCount;
    c.levelOn = d.common.levelOn;
    headless.session.drafting.runningSnaps = snaps;
    headless.session.drafting.runningSnapOn = snaps != 0 ? 1 : 0;
    Frame f;
    f.lastX = sheetWidth / 2;
    f.lastY = sheetHeight / 2;
    std::size_t next = 0;
    int marked = 0;
    for (auto _ : state) {
        const Point p = d.points[next++ % d.points.size()];
        c.engineX = static_cast<int16>(p.x * c.engineScale);
        c.engineY = static_cast<int16>(p.y * c.engineScale);
        f.button = 0;
        pointerEvent(headless.session, f);
        marked += f.snapMarker ? 1 : 0;
        benchmark::DoNotOptimize(f.snapMarker);
    }
    state.counters["marked"] = benchmark::Counter(marked, benchmark::Counter::kAvgIterations);
}

void BM_PointerMoveRunningSnapOff(benchmark::State& state) {
    mouseMovesOverFullTable(state, 0);
}
BENCHMARK(BM_PointerMoveRunningSnapOff)->Unit(benchmark::kMicrosecond);

void BM_PointerMoveRunningSnapOfEverySnap(benchmark::State& state) {
    mouseMovesOverFullTable(state, static_cast<int16>((1 << snapLetters.size()) - 1));
}
BENCHMARK(BM_PointerMoveRunningSnapOfEverySnap)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quelmar
