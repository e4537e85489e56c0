// The DXF import end to end on a generated file of 1,000,000 LINE entities
// with layer, colour and z groups (about 90 MB): both passes, the conversion
// and every part file saved, into a new job folder (importEndToEnd/newJob) and
// again into the same one, where the 167 part files and the directory are
// replaced (importEndToEnd/sameJobAgain). Beside them the bare reference: the
// same file only split into lines and its value lines read as numbers, twice,
// and the two taken in turns for their ratio (importOverReference). The first
// three report bytes of the file per second of real time; the peak resident
// memory of the process is reported as maxrss_MB. Beside them the DXF export,
// in bytes of DXF written per second: of a full table of 6945 rows of lines,
// arcs and texts (exportFullTable), and of all 167 parts of the import, each
// opened from its drawing file and exported to a file of its own
// (exportImportedParts); the files of the export before are removed while the
// clock stands, as the import's new job starts empty. The files go to the
// temporary folder ($TMPDIR).

#include "commands/dxf/dxf2qlm.h"
#include "commands/dxf/dxf_export.h"
#include "commands/dxf/dxf_reader.h"
#include "commands/dxf/read_number.h"
#include "library/drawing_files.h"
#include "platform/engines/scripted_engine.h"
#include "platform/host/installation.h"
#include "tests/support/headless_session.h"

#include "benchmarks/full_drawing.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace quelmar {
namespace {

namespace fs = std::filesystem;

constexpr int lineCount = 1'000'000;
constexpr std::size_t chunkBytes = std::size_t{1} << 20;

// The folder of the generated file and of the import's output, removed at exit.
class BenchmarkFolder {
public:
    BenchmarkFolder()
        : root(fs::temp_directory_path() / ("quelmar-dxf-benchmark-" + std::to_string(getpid()))) {
        fs::create_directories(root / "C" / "DXF");
        fs::create_directories(jobFolder());
        fs::create_directories(root / "C" / "QUELMAR" / "SEGMENTS");
        writeLines(root / "C" / "DXF" / "LINES.DXF");
    }
    ~BenchmarkFolder() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    fs::path dxfFile() const { return root / "C" / "DXF" / "LINES.DXF"; }
    void emptyJobFolder() const {
        fs::remove_all(jobFolder());
        fs::create_directories(jobFolder());
    }

    fs::path root;

private:
    fs::path jobFolder() const { return root / "C" / "QUELMAR" / "USERS" / "USER1" / "JOB1"; }

    // Coordinates with four decimals on a 1000 x 700 field, layers 1 to 15,
    // colours 1 to 8, z 0.
    static void writeLines(const fs::path& file) {
        std::mt19937 random(19890711u);
        std::ofstream stream(file, std::ios::binary);
        std::string out = "  0\nSECTION\n  2\nENTITIES\n";
        char buffer[256];
        auto coordinate = [&](double range) {
            return static_cast<double>(random() % 100000000u) / 100000000.0 * range;
        };
        for (int i = 0; i < lineCount; ++i) {
            const int written =
                std::snprintf(buffer, sizeof buffer,
                              "  0\nLINE\n  8\n%d\n 62\n%d\n 10\n%.4f\n 20\n%.4f\n 30\n0.0\n"
                              " 11\n%.4f\n 21\n%.4f\n 31\n0.0\n",
                              1 + i % 15, 1 + i % 8, coordinate(1000), coordinate(700),
                              coordinate(1000), coordinate(700));
            out.append(buffer, static_cast<std::size_t>(written));
            // Written in pieces, so that the file is not held in memory.
            if (out.size() > chunkBytes) {
                stream.write(out.data(), static_cast<std::streamsize>(out.size()));
                out.clear();
            }
        }
        out += "  0\nENDSEC\n  0\nEOF\n";
        stream.write(out.data(), static_cast<std::streamsize>(out.size()));
    }
};

const BenchmarkFolder& folder() {
    static const BenchmarkFolder generated;
    return generated;
}

class Answers : public InputSource {
public:
    InputEvent nextEvent(int16 x, int16 y) override { return {x, y, 0, 3}; }
    text nextLine(const text& current) override {
        if (lines.empty()) {
            return current;
        }
        text next = lines.front();
        lines.pop_front();
        return next;
    }
    int16 nextYesNo() override { return 1; }
    std::deque<text> lines{"LINES", "C:\\DXF"};
};

class NoKeys : public Keyboard {
public:
    void waitForKey() override { throw std::runtime_error("the import waited for a key"); }
};

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// One import of the generated file; false when it did not end in the redraw.
bool importOnce(const BenchmarkFolder& f) {
    Answers answers;
    NoKeys keys;
    NullTrace trace;
    testing_support::HeadlessSession headless(answers, keys, trace, f.root);
    const bool redrawn = headless.runUntilStart(runDxf2qlm) == "C:\\QUELMAR\\REDRAW.EXE";
    benchmark::DoNotOptimize(headless.block.entityCount);
    return redrawn;
}

// What any import must do at least: split the file into lines and read every
// value line as a number, once per pass.
double splitAndReadOnce(const BenchmarkFolder& f) {
    double sum = 0;
    for (int pass = 0; pass < 2; ++pass) {
        DxfReader reader;
        reader.open(f.dxfFile());
        std::string_view code, value;
        while (reader.next(code) && reader.next(value)) {
            double number = 0;
            readNumber(value, number);
            sum += number;
        }
    }
    return sum;
}

void importEndToEnd(benchmark::State& state, bool newJob) {
    const BenchmarkFolder& f = folder();
    const auto bytes = static_cast<std::int64_t>(fs::file_size(f.dxfFile()));
    for (auto _ : state) {
        if (newJob) {
            state.PauseTiming();
            f.emptyJobFolder();
            state.ResumeTiming();
        }
        if (!importOnce(f)) {
            state.SkipWithError("the import did not end in the redraw");
            return;
        }
    }
    state.SetBytesProcessed(bytes * static_cast<std::int64_t>(state.iterations()));
    state.counters["maxrss_MB"] = peakMegabytes();
}

void splitAndReadNumbers(benchmark::State& state) {
    const BenchmarkFolder& f = folder();
    const auto bytes = static_cast<std::int64_t>(fs::file_size(f.dxfFile()));
    for (auto _ : state) {
        benchmark::DoNotOptimize(splitAndReadOnce(f));
    }
    state.SetBytesProcessed(bytes * static_cast<std::int64_t>(state.iterations()));
    state.counters["maxrss_MB"] = peakMegabytes();
}

// The import into a new job and the reference taken in turns, so that a busy
// machine slows both alike: import_over_reference is the ratio of their
// summed times.
void importOverReference(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const BenchmarkFolder& f = folder();
    Clock::duration imports{}, references{};
    for (auto _ : state) {
        state.PauseTiming();
        f.emptyJobFolder();
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        if (!importOnce(f)) {
            state.SkipWithError("the import did not end in the redraw");
            return;
        }
        const Clock::time_point imported = Clock::now();
        benchmark::DoNotOptimize(splitAndReadOnce(f));
        imports += imported - start;
        references += Clock::now() - imported;
    }
    state.counters["import_over_reference"] =
        std::chrono::duration<double>(imports) / std::chrono::duration<double>(references);
}

void exportFullTable(benchmark::State& state) {
    const CommonBlock& full = fullTable::drawing().common;
    const fs::path file = fs::temp_directory_path() /
                          ("quelmar-dxf-export-benchmark-" + std::to_string(getpid()) + ".DXF");
    std::int64_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(file);
        state.ResumeTiming();
        bytes += static_cast<std::int64_t>(exportDxf(full, file.parent_path(), file).bytes);
    }
    state.SetBytesProcessed(bytes);
    fs::remove(file);
}

// The parts stay from an import of the benchmarks before, or are made once.
void exportImportedParts(benchmark::State& state) {
    const BenchmarkFolder& f = folder();
    Answers answers;
    NoKeys keys;
    NullTrace trace;
    testing_support::HeadlessSession headless(answers, keys, trace, f.root);
    const int16 lastPart = 168;
    if (!fs::exists(drawingFilePath(headless.session, lastPart)) && !importOnce(f)) {
        state.SkipWithError("the import did not end in the redraw");
        return;
    }
    std::int64_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(f.root / "EXPORT");
        fs::create_directories(f.root / "EXPORT");
        state.ResumeTiming();
        for (int16 part = 2; part <= lastPart; ++part) {
            openDrawing(headless.session, part);
            const fs::path file = f.root / "EXPORT" / (std::to_string(part) + ".DXF");
            bytes += static_cast<std::int64_t>(exportDxf(headless.block, f.root, file).bytes);
        }
    }
    state.SetBytesProcessed(bytes);
    state.counters["DXF_MB"] =
        static_cast<double>(bytes) / 1e6 /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

BENCHMARK_CAPTURE(importEndToEnd, newJob, true)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(importEndToEnd, sameJobAgain, false)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();
BENCHMARK(splitAndReadNumbers)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(importOverReference)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();
BENCHMARK(exportFullTable)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(exportImportedParts)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

} // namespace
} // namespace quelmar
