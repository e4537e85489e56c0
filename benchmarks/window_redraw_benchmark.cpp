// The window engine's drawing area at 1920 x 1080 with a full entity table:
// rows 10 to 6944 of mixed lines, arcs and texts on the 800 x 570 mm sheet,
// with the whole sheet in view: every pen, and as in a working drawing most
// lines solid and one in three of another line type.
// - BM_FullRedraw: the drawing shown again from the entity table (as a new
//   window does) and composed onto the screen's surface.
// - BM_MouseMoveWithRubberBox: one pointer move while a rubber box follows it:
//   the old box removed, the new one drawn, the cursor and mark moved, and the
//   changed pixels composed onto the screen's surface.
// - BM_MouseMoveWithRubberCircle, BM_MouseMoveWithRubberArc: the same with the
//   circle command's rubber circle through the pointer and its rubber arc to
//   the pointer's direction.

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
    Scene scene(screenWidth, screenHeight, startWindow(c));
    Screen screen;
    std::size_t figures = 0;
    for (auto _ : state) {
        const std::vector<Figure> shown = entityFigures(c);
        scene.replaceDrawing(shown);
        benchmark::DoNotOptimize(scene.composeChanges(screen.cr));
        cairo_surface_flush(screen.surface);
        figures = shown.size();
    }
    state.counters["figures"] = static_cast<double>(figures);
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

// One pointer move after another while a rubber figure follows the pointer:
// `follow` puts the figure's moving part at the pointer.
template <typename Follow>
void mouseMovesWithRubber(benchmark::State& state, Figure figure, Follow follow) {
    const CommonBlock& c = fullTable::drawing().common;
    Scene scene(screenWidth, screenHeight, startWindow(c));
    scene.replaceDrawing(entityFigures(c));
    Screen screen;
    scene.composeChanges(screen.cr);
    scene.draw(figure, drawMode::temporary);
    scene.composeChanges(screen.cr);
    int step = 0;
    for (auto _ : state) {
        // The pointer wanders a few pixels at a time over the sheet.
        const auto x = static_cast<int16>(20000 + 60 * (step % 50));
        const auto y = static_cast<int16>(15000 - 45 * (step % 50));
        ++step;
        scene.draw(figure, drawMode::temporary);
        follow(figure, x, y);
        scene.draw(figure, drawMode::temporary);
        scene.setCursor(EnginePoint{x, y});
        scene.setMark(EnginePoint{x, y}, 1);
        benchmark::DoNotOptimize(scene.composeChanges(screen.cr));
        cairo_surface_flush(screen.surface);
    }
}

void BM_MouseMoveWithRubberBox(benchmark::State& state) {
    Figure box;
    box.kind = FigureKind::box;
    box.x1 = 4000;
    box.y1 = 4000;
    box.x2 = 20000;
    box.y2 = 15000;
    mouseMovesWithRubber(state, box, [](Figure& f, int16 x, int16 y) {
        f.x2 = x;
        f.y2 = y;
    });
}
BENCHMARK(BM_MouseMoveWithRubberBox)->Unit(benchmark::kMillisecond);

// CIRCLR's rubber circle about a centre through the pointer: a circle of up to
// half the sheet's height.
void BM_MouseMoveWithRubberCircle(benchmark::State& state) {
    Figure circle;
    circle.kind = FigureKind::circle;
    circle.cx = 12000;
    circle.cy = 9000;
    const auto through = [](Figure& f, int16 x, int16 y) {
        f.r = static_cast<int16>(std::lround(std::hypot(x - f.cx, y - f.cy)));
    };
    through(circle, 20000, 15000);
    mouseMovesWithRubber(state, circle, through);
}
BENCHMARK(BM_MouseMoveWithRubberCircle)->Unit(benchmark::kMillisecond);

// CIRCLR's rubber arc about a centre from a fixed start to the pointer's
// direction.
void BM_MouseMoveWithRubberArc(benchmark::State& state) {
    Figure arc;
    arc.kind = FigureKind::arc;
    arc.cx = 12000;
    arc.cy = 9000;
    arc.r = 8000;
    arc.x1 = 20000;
    arc.y1 = 9000;
    const auto towards = [](Figure& f, int16 x, int16 y) {
        const double scale = f.r / std::hypot(x - f.cx, y - f.cy);
        f.x2 = static_cast<int16>(std::lround(f.cx + (x - f.cx) * scale));
        f.y2 = static_cast<int16>(std::lround(f.cy + (y - f.cy) * scale));
    };
    towards(arc, 20000, 15000);
    mouseMovesWithRubber(state, arc, towards);
}
BENCHMARK(BM_MouseMoveWithRubberArc)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quelmar
