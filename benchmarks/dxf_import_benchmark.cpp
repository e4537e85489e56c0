// The DXF import end to end on generated files: both passes, the conversion
// and every part file saved, into a new job folder (importEndToEnd/newJob)
// and again into the same one, where the part files and the directory are
// replaced (importEndToEnd/sameJobAgain). Beside them the bare reference: the
// same file only split into lines and its value lines read as numbers, twice
// (splitAndReadNumbers), and the import and the reference taken in turns for
// their ratio (importOverReference). Two files: 1,000,000 LINE entities with
// layer, colour and z groups (about 90 MB), and a mixed drawing of all nine
// kinds of entity with 200 blocks and 62,000 inserts among 310,000 entities
// (about 42 MB). The import of each on 1, 2 and 4 cores is taken in turns
// with the same on one (importOnCores). The peak memory of an import of
// 8,000,000 LINEs (about 710 MB), on one core and on four, is taken in a
// process of its own (importPeakMemory). Timed
// benchmarks report bytes of the file per second of real time; maxrss_MB is
// the peak resident memory of the process that imported. Beside them the DXF
// export, in bytes of DXF written per second: of a full table of 6945 rows of
// lines, arcs and texts (exportFullTable), and of all 167 parts of the import
// of the million lines, each opened from its drawing file and exported to a
// file of its own (exportImportedParts); the files of the export before are
// removed while the clock stands, as the import's new job starts empty. The
// files go to the temporary folder ($TMPDIR).

#include "commands/dxf/dxf2qlm.h"
#include "commands/dxf_export/dxf_export.h"
#include "library/drawing_files.h"
#include "platform/engines/scripted_engine.h"
#include "platform/host/installation.h"
#include "runtime/dxf_reader.h"
#include "runtime/read_number.h"
#include "tests/support/headless_session.h"

#include "benchmarks/full_drawing.h"
#include "benchmarks/line_file.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>
#include <string>

namespace quelmar {
namespace {

namespace fs = std::filesystem;

// All nine kinds of entity, with layers by number and by colour word, colours
// and line types: 200 blocks of a few entities each, then 310,000 entities of
// which every fifth is an INSERT of one of the blocks.
class MixedWriter {
public:
    explicit MixedWriter(const fs::path& file) : w(file) {}

    void write() {
        w.add("  0\nSECTION\n  2\nBLOCKS\n");
        for (int b = 0; b < blocks; ++b) {
            w.add("  0\nBLOCK\n  8\n0\n  2\nBLOCK%d\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n", b);
            for (int e = 0; e < 6; ++e) {
                entity(e + b);
            }
            w.add("  0\nENDBLK\n  8\n0\n");
        }
        w.add("  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n");
        for (int i = 0; i < entities; ++i) {
            if (i % 5 == 4) {
                insert();
            } else {
                entity(static_cast<int>(random() % 8));
            }
        }
        w.add("  0\nENDSEC\n  0\nEOF\n");
    }

    static constexpr int blocks = 200;
    static constexpr int entities = 310'000;

private:
    double at(double range) {
        return static_cast<double>(random() % 100000000u) / 100000000.0 * range;
    }
    void style() {
        static const char* const layers[] = {"1", "2", "7", "15", "RED", "GREEN", "WALLS", "0"};
        static const char* const types[] = {"CONTINUOUS", "DASHED", "HIDDEN", "CENTER", "DOT"};
        w.add("  8\n%s\n  6\n%s\n 62\n%d\n", layers[random() % 8], types[random() % 5],
              static_cast<int>(1 + random() % 9));
    }
    void point(int code) {
        w.add("%3d\n%.4f\n%3d\n%.4f\n%3d\n0.0\n", code, at(1000), code + 10, at(700), code + 20);
    }
    void entity(int kind) {
        switch (kind % 8) {
        case 0:
            w.add("  0\nLINE\n");
            style();
            point(10);
            point(11);
            return;
        case 1:
            w.add("  0\nCIRCLE\n");
            style();
            point(10);
            w.add(" 40\n%.4f\n", 1 + at(30));
            return;
        case 2:
            w.add("  0\nARC\n");
            style();
            point(10);
            w.add(" 40\n%.4f\n 50\n%.2f\n 51\n%.2f\n", 1 + at(30), at(360), at(360));
            return;
        case 3:
            w.add("  0\nTEXT\n");
            style();
            point(10);
            w.add(" 40\n%.2f\n  1\nROOM %d FLOOR %d\n 50\n%.1f\n", 1 + at(5),
                  static_cast<int>(random() % 1000), static_cast<int>(random() % 9), at(90));
            return;
        case 4:
        case 5:
        case 6:
            w.add(kind % 8 == 4   ? "  0\nTRACE\n"
                  : kind % 8 == 5 ? "  0\nSOLID\n"
                                  : "  0\n3DFACE\n");
            style();
            for (int corner = 10; corner <= 13; ++corner) {
                point(corner);
            }
            return;
        default:
            w.add("  0\nPOLYLINE\n");
            style();
            w.add(" 66\n1\n 70\n%d\n", static_cast<int>(random() % 2));
            for (int v = 0; v < 4; ++v) {
                w.add("  0\nVERTEX\n  8\n1\n");
                point(10);
            }
            w.add("  0\nSEQEND\n  8\n1\n");
            return;
        }
    }
    void insert() {
        w.add("  0\nINSERT\n  8\n%d\n  2\nBLOCK%d\n", static_cast<int>(1 + random() % 15),
              static_cast<int>(random() % blocks));
        point(10);
        w.add(" 41\n%.2f\n 42\n%.2f\n 50\n%.1f\n", 0.5 + at(2), 0.5 + at(2), at(360) - 180);
    }

    PieceWriter w;
    std::mt19937 random{20261222u};
};

void writeMixed(const fs::path& file) {
    MixedWriter(file).write();
}

// The folder of the generated files and of the import's output, removed at
// exit. Each file is made the first time a benchmark asks for it.
class BenchmarkFolder {
public:
    BenchmarkFolder()
        : root(fs::temp_directory_path() / ("quelmar-dxf-benchmark-" + std::to_string(getpid()))) {
        fs::create_directories(root / "C" / "DXF");
        emptyOutput();
    }
    ~BenchmarkFolder() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    BenchmarkFolder(const BenchmarkFolder&) = delete;
    BenchmarkFolder& operator=(const BenchmarkFolder&) = delete;

    // The file of a name (LINES, MIXED, LINES8M), generated when missing.
    fs::path dxfFile(const std::string& name) {
        const fs::path file = root / "C" / "DXF" / (name + ".DXF");
        if (!fs::exists(file)) {
            if (name == "LINES") {
                writeLines(file, 1'000'000);
            } else if (name == "LINES8M") {
                writeLines(file, 8'000'000);
            } else {
                writeMixed(file);
            }
        }
        return file;
    }
    // A new job and an empty symbol folder, as before the first import.
    void emptyOutput() const {
        for (const fs::path& folder : {jobFolder(), segmentsFolder()}) {
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
    }
    // Only the symbols go: every import of the mixed file numbers its 200
    // symbols after those in the folder, which would soon pass $999.
    void emptySymbols() const {
        fs::remove_all(segmentsFolder());
        fs::create_directories(segmentsFolder());
    }

    fs::path root;

private:
    fs::path jobFolder() const { return root / "C" / "QUELMAR" / "USERS" / "USER1" / "JOB1"; }
    fs::path segmentsFolder() const { return root / "C" / "QUELMAR" / "SEGMENTS"; }
};

BenchmarkFolder& folder() {
    static BenchmarkFolder generated;
    return generated;
}

class Answers : public InputSource {
public:
    explicit Answers(const std::string& name) : lines{name, "C:\\DXF"} {}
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
    std::deque<text> lines;
};

class NoKeys : public Keyboard {
public:
    void waitForKey() override { throw std::runtime_error("the import waited for a key"); }
};

double peakMegabytes(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// One import of a generated file on `threads` cores; false when it did not
// end in the redraw.
bool importOnce(const BenchmarkFolder& f, const std::string& name, unsigned threads = 1) {
    Answers answers(name);
    NoKeys keys;
    NullTrace trace;
    testing_support::HeadlessSession headless(answers, keys, trace, f.root);
    headless.platform.importThreads = threads;
    const bool redrawn = headless.runUntilStart(runDxf2qlm) == "C:\\QUELMAR\\REDRAW.EXE";
    benchmark::DoNotOptimize(headless.block.entityCount);
    return redrawn;
}

// What any import must do at least: split the file into lines and read every
// value line as a number, once per pass.
double splitAndReadOnce(const fs::path& file) {
    double sum = 0;
    for (int pass = 0; pass < 2; ++pass) {
        DxfReader reader;
        reader.open(file);
        std::string_view code, value;
        while (reader.next(code) && reader.next(value)) {
            double number = 0;
            readNumber(value, number);
            sum += number;
        }
    }
    return sum;
}

void importEndToEnd(benchmark::State& state, const std::string& name, bool newJob) {
    BenchmarkFolder& f = folder();
    const auto bytes = static_cast<std::int64_t>(fs::file_size(f.dxfFile(name)));
    f.emptyOutput();
    for (auto _ : state) {
        state.PauseTiming();
        if (newJob) {
            f.emptyOutput();
        } else {
            f.emptySymbols();
        }
        state.ResumeTiming();
        if (!importOnce(f, name)) {
            state.SkipWithError("the import did not end in the redraw");
            return;
        }
    }
    state.SetBytesProcessed(bytes * static_cast<std::int64_t>(state.iterations()));
    state.counters["maxrss_MB"] = peakMegabytes(RUSAGE_SELF);
}

void splitAndReadNumbers(benchmark::State& state, const std::string& name) {
    BenchmarkFolder& f = folder();
    const fs::path file = f.dxfFile(name);
    const auto bytes = static_cast<std::int64_t>(fs::file_size(file));
    for (auto _ : state) {
        benchmark::DoNotOptimize(splitAndReadOnce(file));
    }
    state.SetBytesProcessed(bytes * static_cast<std::int64_t>(state.iterations()));
}

// The import into a new job and the reference taken in turns, so that a busy
// machine slows both alike: import_over_reference is the ratio of their
// summed times.
void importOverReference(benchmark::State& state, const std::string& name) {
    using Clock = std::chrono::steady_clock;
    BenchmarkFolder& f = folder();
    const fs::path file = f.dxfFile(name);
    Clock::duration imports{}, references{};
    for (auto _ : state) {
        state.PauseTiming();
        f.emptyOutput();
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        if (!importOnce(f, name)) {
            state.SkipWithError("the import did not end in the redraw");
            return;
        }
        const Clock::time_point imported = Clock::now();
        benchmark::DoNotOptimize(splitAndReadOnce(file));
        imports += imported - start;
        references += Clock::now() - imported;
    }
    state.counters["import_over_reference"] =
        std::chrono::duration<double>(imports) / std::chrono::duration<double>(references);
}

// The import into a new job on state.range(0) cores and on one, taken in
// turns: the time is that on the cores, over_one_core the ratio of their
// summed times.
void importOnCores(benchmark::State& state, const std::string& name) {
    using Clock = std::chrono::steady_clock;
    const auto threads = static_cast<unsigned>(state.range(0));
    BenchmarkFolder& f = folder();
    const auto bytes = static_cast<std::int64_t>(fs::file_size(f.dxfFile(name)));
    Clock::duration onCores{}, onOne{};
    for (auto _ : state) {
        Clock::duration took[2]{};
        for (const std::size_t turn : {0U, 1U}) {
            f.emptyOutput();
            const Clock::time_point start = Clock::now();
            if (!importOnce(f, name, turn == 0 ? threads : 1U)) {
                state.SkipWithError("the import did not end in the redraw");
                return;
            }
            took[turn] = Clock::now() - start;
        }
        onCores += took[0];
        onOne += took[1];
        state.SetIterationTime(std::chrono::duration<double>(took[0]).count());
    }
    state.SetBytesProcessed(bytes * static_cast<std::int64_t>(state.iterations()));
    state.counters["over_one_core"] =
        std::chrono::duration<double>(onCores) / std::chrono::duration<double>(onOne);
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

// The parts of one import of the million lines into a new job, records 2 to 168.
void exportImportedParts(benchmark::State& state) {
    BenchmarkFolder& f = folder();
    f.dxfFile("LINES");
    f.emptyOutput();
    if (!importOnce(f, "LINES")) {
        state.SkipWithError("the import did not end in the redraw");
        return;
    }
    Answers answers("LINES");
    NoKeys keys;
    NullTrace trace;
    testing_support::HeadlessSession headless(answers, keys, trace, f.root);
    constexpr int16 lastPart = 168;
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

// One import in a process of its own, whose peak resident memory is the
// import's alone: it must not grow with the file.
void importPeakMemory(benchmark::State& state, const std::string& name) {
    const auto threads = static_cast<unsigned>(state.range(0));
    BenchmarkFolder& f = folder();
    const auto bytes = static_cast<std::int64_t>(fs::file_size(f.dxfFile(name)));
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.emptyOutput();
        state.ResumeTiming();
        const pid_t child = ::fork();
        if (child == 0) {
            std::_Exit(importOnce(f, name, threads) ? 0 : 1);
        }
        int status = 0;
        rusage usage{};
        ::wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the import did not end in the redraw");
            return;
        }
        peak = std::max(peak, static_cast<double>(usage.ru_maxrss) / 1024.0);
    }
    state.SetBytesProcessed(bytes * static_cast<std::int64_t>(state.iterations()));
    state.counters["maxrss_MB"] = peak;
}

BENCHMARK_CAPTURE(importEndToEnd, newJob, std::string("LINES"), true)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(importEndToEnd, sameJobAgain, std::string("LINES"), false)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(splitAndReadNumbers, lines, std::string("LINES"))
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(importOverReference, lines, std::string("LINES"))
    ->Unit(benchmark::kMillisecond)
    ->MinTime(4.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(importEndToEnd, mixedNewJob, std::string("MIXED"), true)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(splitAndReadNumbers, mixed, std::string("MIXED"))
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(importOverReference, mixed, std::string("MIXED"))
    ->Unit(benchmark::kMillisecond)
    ->MinTime(4.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(importPeakMemory, lines8M, std::string("LINES8M"))
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(importOnCores, lines, std::string("LINES"))
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(4.0)
    ->UseManualTime();
BENCHMARK_CAPTURE(importOnCores, mixed, std::string("MIXED"))
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(4.0)
    ->UseManualTime();
BENCHMARK(exportFullTable)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(exportImportedParts)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

} // namespace
} // namespace quelmar
