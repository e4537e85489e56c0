// The window engine's drawing area at 1920 x 1080 with a full entity table:
// rows 10 to 6944 of mixed lines, arcs and texts on the 800 x 570 mm sheet,
// with the whole sheet in view: every pen, and as in a working drawing most
// lines solid and one in three of another line type.
// - BM_FullRedraw: the drawing shown again from the entity table (as a new
//   window does) and composed onto the screen's surface.
// - BM_FullRedrawOfSymbolReferences: the same for a table of 3,000 symbol
//   references spread over the sheet, each turned and scaled, to one symbol
//   file of 20 entities (16 lines, 4 arcs), after the first redraw has read
//   the file.
// - BM_MouseMoveWithRubberBox: one pointer move while a rubber box follows it:
//   the old box removed, the new one drawn, the cursor and mark moved, and the
//   changed pixels composed onto the screen's surface.

#include "library/drawing_files.h"
#include "platform/host/installation.h"
#include "platform/window/entity_figures.h"
#include "platform/window/scene.h"
#include "state/attribute_word.h"
#include "state/entity_rows.h"

#include "benchmarks/full_drawing.h"

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <unistd.h>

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

// A data root of its own holding the symbol file $1, removed afterwards.
struct SymbolDrawing {
    SymbolDrawing()
        : root(std::filesystem::temp_directory_path() /
               ("quelmar-symbol-benchmark-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(root / "C" / "QUELMAR" / "SEGMENTS");
        std::vector<EntityRow> rows;
        SheetRandom random{20240301u};
        for (int k = 0; k < 16; ++k) {
            const auto a = static_cast<real32>(k) * std::numbers::pi_v<real32> / 8;
            rows.push_back(lineRow({{entityClass::line, 1, 1, 1 + k % 8, 0, 1},
                                    {10 * std::cos(a), 10 * std::sin(a)},
                                    {5 * std::cos(a + 0.3f), 5 * std::sin(a + 0.3f)}}));
        }
        for (int k = 0; k < 4; ++k) {
            const auto r = static_cast<real32>(2 + k);
            const auto arc = arcRows(
                {{entityClass::arc, 1, 1, 2, 0, 2}, {r, 0}, {0, r}, {0, 90}, {0, 0}, {r, 0}});
            rows.push_back(arc[0]);
            rows.push_back(arc[1]);
        }
        std::ofstream file(symbolFilePath(root, common, "$1"), std::ios::binary);
        const auto put = [&](const EntityRow& row) {
            const RecordBytes bytes = rowRecord(row);
            file.write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        };
        const auto n = static_cast<real32>(rows.size() + symbolHeaderRecords);
        put({floatToMbf(0), floatToMbf(0), floatToMbf(-10), floatToMbf(10), floatToMbf(n)});
        put({floatToMbf(-10), floatToMbf(10), floatToMbf(n), floatToMbf(n), floatToMbf(n)});
        for (int k = 3; k <= symbolHeaderRecords; ++k) {
            put({});
        }
        for (const EntityRow& row : rows) {
            put(row);
        }
        int row = fullTable::firstRow;
        for (int k = 0; k < references; ++k, row += 2) {
            const Point at{random.between(20, fullTable::sheetWidth - 20),
                           random.between(20, fullTable::sheetHeight - 20)};
            const real32 scale = random.between(0.5f, 2);
            writeSymbolReference(common.entities, row,
                                 {1,
                                  static_cast<int>(random.below(3600)),
                                  at,
                                  scale,
                                  scale,
                                  "$1",
                                  {at.x - 10, at.y - 10},
                                  {at.x + 10, at.y + 10}});
        }
        common.entityCount = static_cast<int16>(row);
    }
    ~SymbolDrawing() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    SymbolDrawing(const SymbolDrawing&) = delete;
    SymbolDrawing& operator=(const SymbolDrawing&) = delete;

    static constexpr int references = 3000;
    std::filesystem::path root;
    CommonBlock common = newInstallationBlock();
};

void BM_FullRedrawOfSymbolReferences(benchmark::State& state) {
    const SymbolDrawing drawing;
    const CommonBlock& c = drawing.common;
    SymbolShelf symbols(drawing.root);
    Scene scene(screenWidth, screenHeight, startWindow(c));
    Screen screen;
    // The first redraw reads the symbol file.
    scene.replaceDrawing(entityFigures(c, symbols));
    scene.composeChanges(screen.cr);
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
BENCHMARK(BM_FullRedrawOfSymbolReferences)->Unit(benchmark::kMillisecond);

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
