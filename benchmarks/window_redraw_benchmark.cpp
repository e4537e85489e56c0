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

#include "benchmarks/sheet_random.h"

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

namespace quelmar {
namespace {

constexpr int screenWidth = 1920, screenHeight = 1080;
constexpr real32 sheetWidth = 800, sheetHeight = 570;
constexpr int firstRow = 10;
constexpr int fullCount = 6945; // rows 10 .. 6944 in use: entityCapacity

int16 anyPen(SheetRandom& random) {
    return static_cast<int16>(1 + random.below(8));
}

int16 anyLineType(SheetRandom& random) {
    return static_cast<int16>(random.below(3) == 0 ? 2 + random.below(7) : 1);
}

void addLine(EntityTable& t, int row, SheetRandom& random) {
    const real32 x = random.between(0, sheetWidth), y = random.between(0, sheetHeight);
    const real32 length = random.between(5, 100);
    const real32 direction = random.between(0, 2 * std::numbers::pi_v<real32>);
    t.setWord(row, 1,
              packAttributes({entityClass::line, 1, anyLineType(random), anyPen(random), 0, 1}));
    t.setReal(row, 2, x);
    t.setReal(row, 3, y);
    t.setReal(row, 4, x + length * std::cos(direction));
    t.setReal(row, 5, y + length * std::sin(direction));
}

void addArc(EntityTable& t, int row, SheetRandom& random) {
    const real32 radius = random.between(5, 60);
    const real32 cx = random.between(radius, sheetWidth - radius);
    const real32 cy = random.between(radius, sheetHeight - radius);
    const real32 start = random.between(0, 360), end = start + random.between(10, 180);
    const auto at = [&](real32 degrees, int column) {
        const real32 a = degrees * std::numbers::pi_v<real32> / 180.0f;
        t.setReal(row, column, cx + radius * std::cos(a));
        t.setReal(row, column + 1, cy + radius * std::sin(a));
    };
    t.setWord(row, 1,
              packAttributes({entityClass::arc, 1, anyLineType(random), anyPen(random), 0, 2}));
    at(start, 2);
    at(end, 4);
    t.setWord(row + 1, 1, packAngleWord(start, end >= 360 ? end - 360 : end));
    t.setReal(row + 1, 2, cx);
    t.setReal(row + 1, 3, cy);
}

// Three rows: up to sixteen characters, 3.5 mm high, at a random angle.
void addText(EntityTable& t, int row, SheetRandom& random) {
    static constexpr const char* words[] = {"SECTION A-A", "M12 x 1.5", "R25",
                                            "DETAIL 4",    "SCALE 1:2", "120.00"};
    const std::string word = words[random.below(6)];
    const real32 x = random.between(0, sheetWidth - 40), y = random.between(0, sheetHeight - 5);
    const real32 angle =
        random.below(4) == 0 ? random.between(0, 2 * std::numbers::pi_v<real32>) : 0;
    const real32 c = std::cos(angle), s = std::sin(angle);
    t.setWord(row, 1,
              packAttributes({entityClass::text, 1, 1 + random.below(3), anyPen(random),
                              static_cast<int>(word.size()), 3}));
    t.setReal(row, 2, x);
    t.setReal(row, 3, y);
    t.setReal(row, 4, x + 10 * c);
    t.setReal(row, 5, y + 10 * s);
    t.setReal(row + 1, 1, 2.5f);
    t.setReal(row + 1, 2, x - 3.5f * s);
    t.setReal(row + 1, 3, y + 3.5f * c);
    t.setReal(row + 2, 1, -3.5f);
    for (int slot = 0; slot < 4; ++slot) {
        std::string four = word.size() > static_cast<std::size_t>(4 * slot)
                               ? word.substr(static_cast<std::size_t>(4 * slot), 4)
                               : "";
        four.resize(4, ' ');
        t.setCharacters(row + 2, 2 + slot, four);
    }
}

struct FullDrawing {
    FullDrawing() {
        SheetRandom random{20261222u};
        int row = firstRow;
        while (row < fullCount) {
            const int kind = random.below(10);
            if (kind == 0 && row + 2 < fullCount) {
                addText(common.entities, row, random);
                row += 3;
            } else if (kind <= 3 && row + 1 < fullCount) {
                addArc(common.entities, row, random);
                row += 2;
            } else {
                addLine(common.entities, row, random);
                row += 1;
            }
        }
        common.entityCount = fullCount;
    }
    CommonBlock common = newInstallationBlock();
};

const FullDrawing& drawing() {
    static const FullDrawing full;
    return full;
}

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
    const CommonBlock& c = drawing().common;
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

void BM_MouseMoveWithRubberBox(benchmark::State& state) {
    const CommonBlock& c = drawing().common;
    Scene scene(screenWidth, screenHeight, startWindow(c));
    scene.replaceDrawing(entityFigures(c));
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
