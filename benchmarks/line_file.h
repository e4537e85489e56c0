#pragma once
// The generated file of LINE entities that the import's benchmarks and the
// whole import's view read: written in pieces, so that it is never held in
// memory.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace quelmar {

// Writes a file in pieces, so that it is never held in memory.
class PieceWriter {
public:
    explicit PieceWriter(const std::filesystem::path& file) : stream(file, std::ios::binary) {}
    ~PieceWriter() { flush(); }
    PieceWriter(const PieceWriter&) = delete;
    PieceWriter& operator=(const PieceWriter&) = delete;

    static constexpr std::size_t chunkBytes = std::size_t{1} << 20;

    template <class... Values> void add(const char* format, Values... values) {
        const int written = std::snprintf(buffer, sizeof buffer, format, values...);
        out.append(buffer, static_cast<std::size_t>(written));
        if (out.size() > chunkBytes) {
            flush();
        }
    }
    void flush() {
        stream.write(out.data(), static_cast<std::streamsize>(out.size()));
        out.clear();
    }

private:
    std::ofstream stream;
    std::string out;
    char buffer[512];
};

// Coordinates with four decimals on a 1000 x 700 field, layers 1 to 15,
// colours 1 to 8, z 0.
inline void writeLines(const std::filesystem::path& file, int lineCount) {
    std::mt19937 random(19890711u);
    auto coordinate = [&](double range) {
        return static_cast<double>(random() % 100000000u) / 100000000.0 * range;
    };
    PieceWriter w(file);
    w.add("  0\nSECTION\n  2\nENTITIES\n");
    for (int i = 0; i < lineCount; ++i) {
        w.add("  0\nLINE\n  8\n%d\n 62\n%d\n 10\n%.4f\n 20\n%.4f\n 30\n0.0\n"
              " 11\n%.4f\n 21\n%.4f\n 31\n0.0\n",
              1 + i % 15, 1 + i % 8, coordinate(1000), coordinate(700), coordinate(1000),
              coordinate(700));
    }
    w.add("  0\nENDSEC\n  0\nEOF\n");
}

} // namespace quelmar
