// The window engine's drawing area at 1920 x 1080 with a full entity table:
// rows 10 to 6944 of mixed lines, arcs and texts on the 800 x 570 mm sheet,
// with the whole sheet in view: every pen, and as in a working drawing most
// lines solid and one in three of another line type.
// - BM_FullRedraw: the drawing shown again from the entity table (as a new
//   window does) and composed onto the screen's surface.
// - BM_MouseMoveWithRubberBox: one pointer move while a rubber box follows it:
//   the old box removed, the new one drawn, the cursor and mark moved, and the
//   changed pixels composed onto the screen's surface.

#include "platform/host/installation.h"
#include "platform/window/entity_figures.h"
#include "platform/window/scene.h"
#include "state/attribute_word.h"

#include "benchmarks/full_drawing.h"

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

namespace quelmar {
namespace {

constexpr int screenWidth = 1920, screenHeight = 1080;

struct Screen {
    Screen()
        : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, screenWidth, screenHeight)),
          cr(cairo_create(surface)) {}
    ~Screen() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    cairo_surface_t* surface;
    cairo_t* cr;
};

void BM_FullRedraw(benchmark::State& state) {
    const CommonBlock& c = fullTable::drawing().common;
    SymbolShelf symbols{std::filesystem::path{}};
    Scene scene(screenWidth, screenHeight, startWindow(c));
    Screen screen;
    std::size_t figures = 0;
    for (auto _ : state) {
        const std::vector<Figure> shown = entityFigures(c, symbols);
        scene.replaceDrawing(shown);
        benchmark::DoNotOptimize(scene.composeChanges(screen.cr));
        cairo_surface_flush(screen.surface);
        figures = shown.size();
    }
    state.counters["figures"] = static_cast<double>(figures);
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

void BM_MouseMoveWithRubberBox(benchmark::State& state) {
    const CommonBlock& c = fullTable::drawing().common;
    SymbolShelf symbols{std::filesystem::path{}};
    Scene scene(screenWidth, screenHeight, startWindow(c));
    scene.replaceDrawing(entityFigures(c, symbols));
    Screen screen;
    scene.composeChanges(screen.cr);
    Figure box;
    box.kind = FigureKind::box;
    box.x1 = 4000;
    box.y1 = 4000;
    box.x2 = 20000;
    box.y2 = 15000;
    scene.draw(box, drawMode::temporary);
    scene.composeChanges(screen.cr);
    int step = 0;
    for (auto _ : state) {
        // The pointer wanders a few pixels at a time over the sheet.
        const auto x = static_cast<int16>(20000 + 60 * (step % 50));
        const auto y = static_cast<int16>(15000 - 45 * (step % 50));
        ++step;
        scene.draw(box, drawMode::temporary);
        box.x2 = x;
        box.y2 = y;
        scene.draw(box, drawMode::temporary);
        scene.setCursor(EnginePoint{x, y});
        scene.setMark(EnginePoint{x, y}, 1);
        benchmark::DoNotOptimize(scene.composeChanges(screen.cr));
        cairo_surface_flush(screen.surface);
    }
}
BENCHMARK(BM_MouseMoveWithRubberBox)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quelmar
