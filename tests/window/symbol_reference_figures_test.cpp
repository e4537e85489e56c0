// A drawing with a block inserted at twice its size and turned by 30 degrees
// (and a second block inside it, turned by 45 degrees at half its size) shows
// the block's lines where an outside reader, python3-ezdxf, draws them.

#include "platform/window/entity_figures.h"
#include "state/drawing_rows.h"

#include "tests/unit/dxf_test_session.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace quelmar {
namespace {

// Imports one DXF fixture into a session and checks the line figures made from it against the
// coordinates that a Python script prints for the same file. The script's text comes back through
// a pipe, four numbers to a line, and each number is turned into drawing units before a matching
// figure is looked for. Both sides are also counted, so that neither may hold a line the other
// lacks.
const std::filesystem::path fixture =
    std::filesystem::path(QUELMAR_FIXTURE_DIR) / "dxf" / "block_insert.dxf";
const std::filesystem::path reader =
    std::filesystem::path(QUELMAR_FIXTURE_DIR) / ".." / "exchange" / "ezdxf_block_lines.py";

// A status of -1 means that the pipe did not open or that the command did not end by exiting.
struct ReaderLines {
    int status = 0;
    std::string output;
};

ReaderLines outsideReaderLines() {
    ReaderLines read;
    // The quotes keep a path with spaces in one piece for the shell. The error stream joins the
    // output, so a failed run can show its reason.
    const std::string command =
        "/usr/bin/python3 '" + reader.string() + "' '" + fixture.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        read.status = -1;
        return read;
    }
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    // Appending n bytes, not the whole buffer, keeps the rest of an earlier block out when the
    // last one is short.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        read.output.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    read.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return read;
}

TEST(SymbolReferenceFiguresTest, AnInsertedBlockShowsItsLinesWhereAnOutsideReaderDrawsThem) {
    if (!std::filesystem::exists("/usr/bin/python3")) {
        GTEST_SKIP() << "no /usr/bin/python3, so python3-ezdxf cannot draw the blocks";
    }
    const ReaderLines read = outsideReaderLines();
    // The exit status 77 skips the test with the script's output as the reason; any other status
    // but 0 fails it below.
    if (read.status == 77) {
        GTEST_SKIP() << read.output;
    }
    ASSERT_EQ(read.status, 0) << read.output;

    testing_support::DxfSession d;
    std::ifstream in(fixture, std::ios::binary);
    d.import(std::string(std::istreambuf_iterator<char>(in), {}), "1");
    const CommonBlock& c = d.block;
    int references = 0;
    // Without this count the lines could match even if the import had written them as plain rows
    // and no reference were drawn.
    forEachEntity(c, [&](int, const Attributes& a) {
        references += a.entityClass == entityClass::symbolInsert ? 1 : 0;
    });
    ASSERT_EQ(references, 1) << "the import wrote no symbol reference";

    SymbolShelf symbols(d.temp.root);
    std::vector<Figure> lines;
    for (const Figure& f : entityFigures(c, symbols)) {
        if (f.kind == FigureKind::line) {
            lines.push_back(f);
        }
    }
    // At the scale 1 a point comes in less the lower left corner of the
    // extents; within a hundredth of a millimetre and the rounding to units.
    const double near = 0.01 * c.engineScale + 0.5;
    // With a least value of 10 and an engineScale of 20, a coordinate of 12.5 becomes 50 units,
    // and near is 0.7.
    const auto units = [&](double value, real32 least) { return (value - least) * c.engineScale; };
    std::istringstream expected(read.output);
    std::size_t drawn = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Reading stops at the first word that is no number, so stray text in the output shows up as a
    // wrong count below.
    while (expected >> x1 >> y1 >> x2 >> y2) {
        ++drawn;
        const std::array<double, 4> want{units(x1, c.viewMinX), units(y1, c.viewMinY),
                                         units(x2, c.viewMinX), units(y2, c.viewMinY)};
        bool found = false;
        for (const Figure& f : lines) {
            // The ends are compared in order: a figure running from the second point to the first
            // does not match.
            found =
                found || (std::fabs(f.x1 - want[0]) <= near && std::fabs(f.y1 - want[1]) <= near &&
                          std::fabs(f.x2 - want[2]) <= near && std::fabs(f.y2 - want[3]) <= near);
        }
        EXPECT_TRUE(found) << "no figure for the outside reader's line " << x1 << " " << y1 << " "
                           << x2 << " " << y2;
    }
    EXPECT_EQ(drawn, 7u) << read.output;
    // A match does not use a figure up, so only this count notices a surplus one.
    EXPECT_EQ(lines.size(), drawn) << "the figures hold lines that the outside reader lacks";
}

} // namespace
} // namespace quelmar
