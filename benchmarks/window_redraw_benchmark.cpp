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
// - BM_MouseMoveWithRubberSymbol: the same with SYMPLC's rubber symbol of 500
//   lines: the symbol placed at the pointer (its rows mapped as the command
//   maps them), the old figure removed and the new one drawn.
// - BM_MouseMoveWithRubberText: the same with the box of a text following
//   the pointer, as the text command draws it: the four edges laid out as a
//   placed text, turned and slanted, removed and drawn again.
// - BM_MouseMoveWithRubberCircle, BM_MouseMoveWithRubberArc: the same with the
//   circle command's rubber circle through the pointer and its rubber arc to
//   the pointer's direction.
// - BM_MouseMoveWithRubberSelection: the same with the modify command's
//   rubber figure of a selection of 1,000 entities (lines, arcs and texts)
//   moved with the pointer: each entity's rows placed by the move, as the
//   command places them, made figures, the old ones removed and the new drawn.
//   The rubber figure starts at the pointer, off the selection, as every move
//   after the command's first finds it.

#include "commands/lettrs/lettrs_state.h"
#include "commands/modify/placement.h"
#include "frame/map_entity_rows.h"
#include "library/drawing_files.h"
#include "library/symbol_shelf.h"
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

// The full table holds no symbol references, so no symbol file is read.
SymbolShelf noSymbolFiles{std::filesystem::path{}};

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
        const std::vector<Figure> shown = entityFigures(c, noSymbolFiles);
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

// One pointer move after another while a rubber figure follows the pointer:
// `follow` puts the figure's moving part at the pointer.
template <typename Follow>
void mouseMovesWithRubber(benchmark::State& state, Figure figure, Follow follow) {
    const CommonBlock& c = fullTable::drawing().common;
    Scene scene(screenWidth, screenHeight, startWindow(c));
    scene.replaceDrawing(entityFigures(c, noSymbolFiles));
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

// 500 short lines on a grid of 25 by 20, 4 mm apart, about the base (0, 0).
SymbolRows fiveHundredLines() {
    SymbolRows symbol;
    for (int i = 0; i < 500; ++i) {
        const auto x = static_cast<real32>(4 * (i % 25)), y = static_cast<real32>(4 * (i / 25));
        symbol.rows.push_back(
            lineRow({{entityClass::line, 1, 1, 1, 0, 1}, {x, y}, {x + 3, y + 2}}));
    }
    return symbol;
}

std::vector<Figure> rubberFigures(const CommonBlock& c, const SymbolRows& symbol, Point at) {
    std::vector<Figure> figures;
    const Placement placed = placementOf(symbol.base, at, 30, 1.5f, 1.5f, c.piValue);
    EntityTable line(1);
    for (const EntityRow& row : symbol.rows) {
        line.setRowBytes(1, row);
        mapEntityRows(line, 1, decodeAttributes(row[0]), placed);
        const EntityRow& mapped = line.rowBytes(1);
        Figure f;
        f.kind = FigureKind::line;
        f.x1 = toEngineUnits(c, mbfToFloat(mapped[1]));
        f.y1 = toEngineUnits(c, mbfToFloat(mapped[2]));
        f.x2 = toEngineUnits(c, mbfToFloat(mapped[3]));
        f.y2 = toEngineUnits(c, mbfToFloat(mapped[4]));
        figures.push_back(f);
    }
    return figures;
}

void BM_MouseMoveWithRubberSymbol(benchmark::State& state) {
    const CommonBlock& c = fullTable::drawing().common;
    Scene scene(screenWidth, screenHeight, startWindow(c));
    scene.replaceDrawing(entityFigures(c, noSymbolFiles));
    Screen screen;
    scene.composeChanges(screen.cr);
    const SymbolRows symbol = fiveHundredLines();
    std::vector<Figure> shown = rubberFigures(c, symbol, {100, 100});
    for (const Figure& f : shown) {
        scene.draw(f, drawMode::temporary);
    }
    scene.composeChanges(screen.cr);
    int step = 0;
    for (auto _ : state) {
        const auto x = static_cast<int16>(20000 + 60 * (step % 50));
        const auto y = static_cast<int16>(15000 - 45 * (step % 50));
        ++step;
        for (const Figure& f : shown) {
            scene.draw(f, drawMode::temporary);
        }
        shown = rubberFigures(c, symbol, {x / c.engineScale, y / c.engineScale});
        for (const Figure& f : shown) {
            scene.draw(f, drawMode::temporary);
        }
        scene.setCursor(EnginePoint{x, y});
        scene.setMark(EnginePoint{x, y}, 1);
        benchmark::DoNotOptimize(scene.composeChanges(screen.cr));
        cairo_surface_flush(screen.surface);
    }
}
BENCHMARK(BM_MouseMoveWithRubberSymbol)->Unit(benchmark::kMillisecond);

void BM_MouseMoveWithRubberText(benchmark::State& state) {
    const CommonBlock& c = fullTable::drawing().common;
    Scene scene(screenWidth, screenHeight, startWindow(c));
    scene.replaceDrawing(entityFigures(c, noSymbolFiles));
    Screen screen;
    scene.composeChanges(screen.cr);
    DraftingSettings d;
    d.textHeight = 10;
    d.textAngle = 30;
    d.textSlant = 15;
    d.textJustification = justification::centre;
    const text characters(20, 'M');
    std::array<Figure, 4> edges{};
    const auto placeEdges = [&](real32 x, real32 y) {
        const StoredText t = textToPlace(d, c.piValue, {x, y}, std::nullopt, characters);
        const Point corners[4] = {t.start, t.end, t.topEnd, t.topStart};
        for (std::size_t i = 0; i < 4; ++i) {
            const Point a = corners[i], b = corners[(i + 1) % 4];
            edges[i].x1 = clampedEngineUnits(static_cast<double>(a.x * c.engineScale));
            edges[i].y1 = clampedEngineUnits(static_cast<double>(a.y * c.engineScale));
            edges[i].x2 = clampedEngineUnits(static_cast<double>(b.x * c.engineScale));
            edges[i].y2 = clampedEngineUnits(static_cast<double>(b.y * c.engineScale));
        }
    };
    placeEdges(400, 300);
    for (const Figure& e : edges) {
        scene.draw(e, drawMode::temporary);
    }
    scene.composeChanges(screen.cr);
    int step = 0;
    for (auto _ : state) {
        const auto x = static_cast<real32>(400 + 1.5 * (step % 50));
        const auto y = static_cast<real32>(300 - 1.1 * (step % 50));
        ++step;
        for (const Figure& e : edges) {
            scene.draw(e, drawMode::temporary);
        }
        placeEdges(x, y);
        for (const Figure& e : edges) {
            scene.draw(e, drawMode::temporary);
        }
        const EnginePoint at{static_cast<int16>(x * c.engineScale),
                             static_cast<int16>(y * c.engineScale)};
        scene.setCursor(at);
        scene.setMark(at, 1);
        benchmark::DoNotOptimize(scene.composeChanges(screen.cr));
        cairo_surface_flush(screen.surface);
    }
}
BENCHMARK(BM_MouseMoveWithRubberText)->Unit(benchmark::kMillisecond);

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

// The first 1,000 entities of the full table, and a table of their own that
// holds them placed, from which the figures are made as a redraw makes them.
struct MovedSelection {
    explicit MovedSelection(const CommonBlock& c) : moved(c) {
        for (int row = fullTable::firstRow; selected.size() < 1000;) {
            selected.push_back(row);
            row += std::max(1, decodeAttributes(c.entities.word(row, 1)).size);
        }
    }

    // The move from the selection's base point, 100 mm up and to the right
    // of the sheet's corner, to the pointer.
    static Similarity following(const CommonBlock& c, EnginePoint pointer) {
        return translation(pointer.x / c.engineScale - 100, pointer.y / c.engineScale - 100);
    }

    std::vector<Figure> figures(const CommonBlock& c, const Similarity& p) {
        int to = fullTable::firstRow;
        for (const int row : selected) {
            for (const EntityRow& placed : placedRows(c, row, p).rows) {
                moved.entities.setRowBytes(to++, placed);
            }
        }
        moved.entityCount = static_cast<int16>(to);
        return entityFigures(moved, noSymbolFiles);
    }

    std::vector<int> selected;
    CommonBlock moved;
};

// The pointer wanders a few pixels at a time over the sheet.
EnginePoint pointerAt(int step) {
    return {static_cast<int16>(20000 + 60 * (step % 50)),
            static_cast<int16>(15000 - 45 * (step % 50))};
}

void BM_MouseMoveWithRubberSelection(benchmark::State& state) {
    const CommonBlock& c = fullTable::drawing().common;
    Scene scene(screenWidth, screenHeight, startWindow(c));
    scene.replaceDrawing(entityFigures(c, noSymbolFiles));
    Screen screen;
    scene.composeChanges(screen.cr);
    MovedSelection selection(c);
    // Shown where the pointer starts, not where the selection lies: figures
    // that match the drawing's own would hide them, and showing those again
    // on the first move repaints under each of them, which no move of the
    // command does.
    std::vector<Figure> shown = selection.figures(c, selection.following(c, pointerAt(0)));
    for (const Figure& f : shown) {
        scene.draw(f, drawMode::temporary);
    }
    scene.composeChanges(screen.cr);
    int step = 0;
    for (auto _ : state) {
        const EnginePoint at = pointerAt(step++);
        for (const Figure& f : shown) {
            scene.draw(f, drawMode::temporary);
        }
        shown = selection.figures(c, selection.following(c, at));
        for (const Figure& f : shown) {
            scene.draw(f, drawMode::temporary);
        }
        scene.setCursor(at);
        scene.setMark(at, 1);
        benchmark::DoNotOptimize(scene.composeChanges(screen.cr));
        cairo_surface_flush(screen.surface);
    }
    state.counters["figures"] = static_cast<double>(shown.size());
}
BENCHMARK(BM_MouseMoveWithRubberSelection)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quelmar
