// The outline command on a closed contour of 2,000 elements (a polygon of
// chords round a circle, every tenth element an arc of the circle itself)
// among other lines, whose two outlines fill the entity table to
// entityCapacity. Each iteration is one contour: traced, and both outlines
// built and joined; or the whole command in a session without a screen, from
// the pick through the crosses of the walk, the drawing of the outlines and
// the accept to the removal of the crosses.

#include "commands/outline/contour_trace.h"
#include "commands/outline/ofsline.h"
#include "platform/host/installation.h"
#include "state/attribute_word.h"
#include "tests/support/headless_session.h"

#include "benchmarks/sheet_random.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <deque>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace quelmar {
namespace {

constexpr int contourElements = 2000;
constexpr int arcEvery = 10;
constexpr double circleRadius = 250;
constexpr double centreX = 400, centreY = 285;

// Fills the block's table with the contour and the other lines.
struct ContourDrawing {
    explicit ContourDrawing(CommonBlock& c) : block(c) {
        // The work tables as the host would size them for such a contour.
        block.contourElements = Table<real32>::vector(contourElements);
        block.contourReversed = Table<real32>::vector(contourElements);
        block.contourRows = Table<int16>::vector(contourElements);
        std::vector<Point> corners;
        std::vector<double> degrees;
        for (int k = 0; k < contourElements; ++k) {
            const double a = 360.0 * k / contourElements;
            degrees.push_back(a);
            const double r = a * std::numbers::pi / 180;
            corners.push_back({static_cast<real32>(centreX + circleRadius * std::cos(r)),
                               static_cast<real32>(centreY + circleRadius * std::sin(r))});
        }
        EntityTable& t = block.entities;
        int16 row = firstDrawingRow;
        int rowCount = 0;
        for (int k = 0; k < contourElements; ++k) {
            const Point from = corners[static_cast<std::size_t>(k)];
            const Point to = corners[static_cast<std::size_t>((k + 1) % contourElements)];
            const bool arc = k % arcEvery == arcEvery - 1;
            t.setWord(row, 1,
                      packAttributes(
                          {arc ? entityClass::arc : entityClass::line, 1, 1, 1, 0, arc ? 2 : 1}));
            t.setReal(row, 2, from.x);
            t.setReal(row, 3, from.y);
            t.setReal(row, 4, to.x);
            t.setReal(row, 5, to.y);
            if (arc) {
                const double end =
                    k + 1 == contourElements ? 360.0 : degrees[static_cast<std::size_t>(k) + 1];
                t.setWord(row + 1, 1,
                          packAngleWord(static_cast<float>(degrees[static_cast<std::size_t>(k)]),
                                        static_cast<float>(end)));
                t.setReal(row + 1, 2, static_cast<real32>(centreX));
                t.setReal(row + 1, 3, static_cast<real32>(centreY));
                t.setReal(row + 1, 4, from.x);
                t.setReal(row + 1, 5, from.y);
            }
            row = static_cast<int16>(row + (arc ? 2 : 1));
            rowCount += arc ? 2 : 1;
        }
        // Other lines fill the drawing up to where the outlines just fit.
        SheetRandom random{20240611u};
        const int drawingEnd = block.entityCapacity - 2 * rowCount;
        while (row < drawingEnd) {
            t.setWord(row, 1, packAttributes({entityClass::line, 1, 1, 1, 0, 1}));
            t.setReal(row, 2, random.between(0, 800));
            t.setReal(row, 3, random.between(0, 570));
            t.setReal(row, 4, random.between(0, 800));
            t.setReal(row, 5, random.between(0, 570));
            ++row;
        }
        block.entityCount = row;
    }

    CommonBlock& block;
};

void BM_OutlineClosedContour(benchmark::State& state) {
    CommonBlock c = newInstallationBlock();
    ContourDrawing d(c);
    ContourWalk walk;
    WalkHooks hooks;
    int crosses = 0;
    hooks.crossAt = [&crosses](Point) { ++crosses; };
    hooks.decide = [](Point) { return BoundaryChoice{}; };
    OutlineBlock outlines;
    bool complete = true;
    for (auto _ : state) {
        complete &= traceContour(c, firstDrawingRow, walk, hooks) == TraceOutcome::found &&
                    walk.traced.closed && walk.traced.count == contourElements;
        complete &= buildOutlines(c, walk.traced, outlines);
        for (OutlineSide& side : outlines.sides) {
            joinOutline(c, side, walk.traced.closed);
        }
        benchmark::DoNotOptimize(c.entities.rowBytes(outlines.firstRow + outlines.rows - 1));
    }
    if (!complete) {
        state.SkipWithError("the contour was not traced and built whole");
    }
    state.counters["tableRowsUsed"] = outlines.firstRow + outlines.rows - 1;
    state.SetItemsProcessed(state.iterations() * contourElements);
}
BENCHMARK(BM_OutlineClosedContour)->Unit(benchmark::kMillisecond);

// The pick on the first chord's start, F8 to accept, F10 to leave.
class PickAndAccept : public InputSource {
public:
    InputEvent nextEvent(int16, int16) override {
        if (events.empty()) {
            throw std::runtime_error("the outline command read more input than given");
        }
        const InputEvent next = events.front();
        events.pop_front();
        return next;
    }
    text nextLine(const text& current) override { return current; }
    int16 nextYesNo() override { return 1; }

    std::deque<InputEvent> events;
};

class NoKeys : public Keyboard {
public:
    void waitForKey() override { throw std::runtime_error("the outline command waited for a key"); }
};

void BM_OutlineCommandOnClosedContour(benchmark::State& state) {
    PickAndAccept input;
    NoKeys keys;
    NullTrace trace;
    testing_support::HeadlessSession headless(input, keys, trace, {});
    CommonBlock& c = headless.block;
    ContourDrawing d(c);
    const int16 drawingEnd = c.entityCount;
    c.subCommand = 1;
    constexpr double engineScale = 40; // as the host sets it
    const auto at = [](double mm) { return static_cast<int16>(mm * engineScale); };
    bool complete = true;
    for (auto _ : state) {
        c.entityCount = drawingEnd;
        input.events = {{at(centreX + circleRadius), at(centreY), 1, 1},
                        {0, scanCode::f8, 0, 2},
                        {0, scanCode::f10, 0, 2}};
        headless.runUntilStart(runOfsline);
        complete &= c.entityCount == c.entityCapacity;
    }
    if (!complete) {
        state.SkipWithError("the outlines were not accepted whole");
    }
    state.SetItemsProcessed(state.iterations() * contourElements);
}
BENCHMARK(BM_OutlineCommandOnClosedContour)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quelmar
