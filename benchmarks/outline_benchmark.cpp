// The outline command's work between the pick and the decision: tracing a
// closed contour of 2,000 elements (a polygon of chords round a circle, every
// tenth element an arc of the circle itself) among other lines, then building
// and joining both outlines, which fill the entity table to entityCapacity.
// Each iteration is one contour.

#include "commands/outline/contour_trace.h"
#include "geometry/entity_search.h"
#include "platform/host/installation.h"
#include "state/attribute_word.h"

#include "benchmarks/sheet_random.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace quelmar {
namespace {

constexpr int contourElements = 2000;
constexpr int arcEvery = 10;
constexpr double circleRadius = 250;
constexpr double centreX = 400, centreY = 285;

struct ContourDrawing {
    ContourDrawing() {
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
        int16 row = firstEntityRow;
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
                const double end = k + 1 == contourElements ? 360.0 : degrees[k + 1u];
                t.setWord(
                    row + 1, 1,
                    packAngleWord(static_cast<float>(degrees[k + 0u]), static_cast<float>(end)));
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

    CommonBlock block = newInstallationBlock();
};

void BM_OutlineClosedContour(benchmark::State& state) {
    ContourDrawing d;
    CommonBlock& c = d.block;
    ContourWalk walk;
    WalkHooks hooks;
    int crosses = 0;
    hooks.crossAt = [&crosses](Point) { ++crosses; };
    hooks.decide = [](Point) { return BoundaryChoice{}; };
    OutlineBlock outlines;
    bool complete = true;
    for (auto _ : state) {
        complete &= traceContour(c, firstEntityRow, walk, hooks) == TraceOutcome::found &&
                    walk.traced.closed && walk.traced.count == contourElements;
        complete &= buildOutlines(c, walk.traced, outlines);
        for (const OutlineSide& side : outlines.sides) {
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

} // namespace
} // namespace quelmar
