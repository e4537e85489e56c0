// The whole import of the 1,000,000-line file (167 parts, as `quelmar import`
// makes them, the session left on the last part) in the window's drawing area
// at 1920 x 1080, the whole sheet in view:
// - BM_WholeImportReadParts: the 166 other parts read from their drawing files
//   and made figures, as the window does when the whole import is shown.
// - BM_WholeImportFirstView: the first full view: every part painted, the
//   other parts under the drawing, and composed onto the screen's surface.
// - BM_WholeImportPan: after it, a pan of a tenth of the view's width, right
//   and back in turns (as the digit keys 6 and 4 move it), composed.
// - BM_WholeImportZoomStep: a step of the wheel in about the view's centre and
//   out again in turns, composed.

#include "platform/host/batch_import.h"
#include "platform/host/state_file.h"
#include "platform/window/entity_figures.h"
#include "platform/window/scene.h"
#include "platform/window/view_steps.h"
#include "platform/window/whole_import.h"

#include "benchmarks/line_file.h"

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace quelmar {
namespace {

constexpr int screenWidth = 1920, screenHeight = 1080;

// A data root of its own holding the import, removed at exit.
struct ImportedLines {
    ImportedLines()
        : root(std::filesystem::temp_directory_path() /
               ("quelmar-whole-import-benchmark-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(root / "in");
        BatchImportOptions options;
        options.dataRoot = root;
        options.dxfFile = root / "in" / "LINES.DXF";
        writeLines(options.dxfFile, 1'000'000);
        if (runBatchImport(options).status != 0) {
            throw std::runtime_error("the import of the million lines wrote no drawing");
        }
        LoadedState state = loadSessionState(root);
        common = std::make_unique<CommonBlock>(std::move(state.common));
        SymbolShelf symbols(root);
        drawing = entityFigures(*common, symbols);
        others = std::make_shared<const std::vector<OtherPart>>(
            otherImportParts(root, *common, symbols));
    }
    ~ImportedLines() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    ImportedLines(const ImportedLines&) = delete;
    ImportedLines& operator=(const ImportedLines&) = delete;

    std::filesystem::path root;
    std::unique_ptr<CommonBlock> common;
    std::vector<Figure> drawing;
    std::shared_ptr<const std::vector<OtherPart>> others;
};

ImportedLines& imported() {
    static ImportedLines lines;
    return lines;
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

std::size_t figureCount(const ImportedLines& lines) {
    std::size_t n = lines.drawing.size();
    for (const OtherPart& part : *lines.others) {
        n += part.figures.size();
    }
    return n;
}

// The scene of the first full view.
std::unique_ptr<Scene> wholeView(const ImportedLines& lines, Screen& screen) {
    auto scene =
        std::make_unique<Scene>(screenWidth, screenHeight, wholeSheetWindow(*lines.common));
    scene->setSheet(sheetWindow(*lines.common));
    scene->replaceDrawing(lines.drawing);
    scene->setOtherParts(lines.others);
    scene->composeChanges(screen.cr);
    return scene;
}

void BM_WholeImportReadParts(benchmark::State& state) {
    ImportedLines& lines = imported();
    std::size_t parts = 0;
    for (auto _ : state) {
        SymbolShelf symbols(lines.root);
        parts = otherImportParts(lines.root, *lines.common, symbols).size();
    }
    state.counters["parts"] = static_cast<double>(parts);
}
BENCHMARK(BM_WholeImportReadParts)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WholeImportFirstView(benchmark::State& state) {
    ImportedLines& lines = imported();
    Screen screen;
    for (auto _ : state) {
        benchmark::DoNotOptimize(wholeView(lines, screen));
        cairo_surface_flush(screen.surface);
    }
    state.counters["figures"] = static_cast<double>(figureCount(lines));
}
BENCHMARK(BM_WholeImportFirstView)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WholeImportPan(benchmark::State& state) {
    ImportedLines& lines = imported();
    Screen screen;
    const std::unique_ptr<Scene> scene = wholeView(lines, screen);
    const EngineWindow start = scene->view().window;
    const auto step = static_cast<int16>((start.xMax - start.xMin) / 10);
    bool right = true;
    for (auto _ : state) {
        EngineWindow w = scene->view().window;
        const int16 by = right ? step : static_cast<int16>(-step);
        w.xMin = static_cast<int16>(w.xMin + by);
        w.xMax = static_cast<int16>(w.xMax + by);
        scene->showWindow(w);
        benchmark::DoNotOptimize(scene->composeChanges(screen.cr));
        cairo_surface_flush(screen.surface);
        right = !right;
    }
}
BENCHMARK(BM_WholeImportPan)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WholeImportZoomStep(benchmark::State& state) {
    ImportedLines& lines = imported();
    Screen screen;
    const std::unique_ptr<Scene> scene = wholeView(lines, screen);
    WheelZoom wheel;
    bool in = true;
    for (auto _ : state) {
        const ViewTransform& v = scene->view();
        const auto w = wheel.step(v.window, v.centreX(), v.centreY(), in);
        if (!w) {
            state.SkipWithError("the wheel could not step");
            return;
        }
        scene->showWindow(*w);
        benchmark::DoNotOptimize(scene->composeChanges(screen.cr));
        cairo_surface_flush(screen.surface);
        in = !in;
    }
}
BENCHMARK(BM_WholeImportZoomStep)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace quelmar
