// Every ASCII file of the shared DXF corpus, copied into a data root of its
// own, imported with the calculated scale. Each import must end normally:
// with the redraw program when the drawing got rows, with "Nothing found to
// convert" otherwise; the conversion error is allowed only for the files that
// the manifest marks as no DXF, fuzz or crash cases (none of them needs it).
//
// The rows converted, in the saved drawing parts and in the symbol files that
// take the blocks' rows out of the drawing, are counted per class and held
// against the keyword counts of counts.json (code-0 tags anywhere in the file):
// circles = CIRCLE, arcs = ARC, symbol references = INSERT, symbol files =
// BLOCK, texts = TEXT; lines = LINE + 4 SOLID + 4 TRACE + 2 3DFACE + the
// polyline segments, which lie between VERTEX - POLYLINE and VERTEX (a
// polyline of v vertices gives v - 1 segments, one more when closed), + the
// LWPOLYLINE segments without a bulge; arcs = ARC + the LWPOLYLINE segments
// with a bulge, save those so flat that they are drawn straight. The
// LWPOLYLINE segments are counted in the file itself, from each code 0
// whose value is LWPOLYLINE, as the import takes keywords. Where the import rightly differs
// from a tag count, the file's row below says why.

#include "tests/support/shared_material.h"
#include "tests/unit/dxf_test_session.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using testing_support::DxfSession;
using testing_support::fileBytes;
using testing_support::frontdk;
using testing_support::redraw;

const fs::path corpus = fs::path(QUELMAR_SHARED_DIR) / "dxf-corpus";

// A TEXT whose string is empty writes nothing; a BLOCK without a name writes
// no symbol file. Keywords count only as the value of a group code 0, in the
// import as in counts.json, so a value line that reads SOLID (a hatch
// pattern), LINE or TEXT starts no entity.
struct Deviation {
    int emptyTexts = 0;
    int namelessBlocks = 0;
};

// By the file's name in the corpus; the numbers were counted in the files.
const std::map<std::string, Deviation> deviations = {
    // 45 of its 63 TEXT entities have an empty string.
    {"recover01.dxf", {45, 0}},
    // Two of its four BLOCKs have no group 2.
    {"r12_blocks_with_no_names.dxf", {0, 2}},
};

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Files whose manifest notes call them no DXF, a fuzz case or a crash case.
std::set<std::string> mayFail() {
    std::set<std::string> files;
    std::istringstream manifest(readAll(corpus / "MANIFEST.md"));
    std::string row;
    while (std::getline(manifest, row)) {
        const auto open = row.find('`');
        if (row.rfind("| ", 0) != 0 || open == std::string::npos) {
            continue;
        }
        const std::string path = row.substr(open + 1, row.find('`', open + 1) - open - 1);
        if (row.find("NOT group-code DXF") != std::string::npos ||
            row.find("FUZZ CASE") != std::string::npos ||
            row.find("CRASH CASE") != std::string::npos) {
            files.insert(path);
        }
    }
    return files;
}

// The segments of a file's LWPOLYLINEs, and those of them with a bulge; the
// VERTEX entities with a bulge, each of which bends at most the segment that
// starts at it.
struct LwSegments {
    int all = 0, bulged = 0;
    int bulgedVertices = 0;
};

// The lines of a text file, each without its line end and leading blanks.
std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        line.erase(0, line.find_first_not_of(' '));
        lines.push_back(line);
    }
    return lines;
}

LwSegments lwSegments(const std::string& bytes) {
    const std::vector<std::string> lines = linesOf(bytes);
    LwSegments n;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // A keyword is the value of a code 0; a code line is never this word.
        if (lines[i - 1] != "0") {
            continue;
        }
        if (lines[i] == "VERTEX") {
            for (std::size_t j = i + 1; j + 1 < lines.size() && lines[j] != "0"; j += 2) {
                if (lines[j] == "42" && std::strtod(lines[j + 1].c_str(), nullptr) != 0) {
                    ++n.bulgedVertices;
                }
            }
            continue;
        }
        if (lines[i] != "LWPOLYLINE") {
            continue;
        }
        std::vector<bool> bulges; // one a vertex
        bool closed = false;
        for (i += 1; i + 1 < lines.size() && lines[i] != "0"; i += 2) {
            const std::string& value = lines[i + 1];
            if (lines[i] == "10") {
                bulges.push_back(false);
            } else if (lines[i] == "42" && !bulges.empty()) {
                bulges.back() = std::strtod(value.c_str(), nullptr) != 0;
            } else if (lines[i] == "70") {
                closed = (std::atoi(value.c_str()) & 1) != 0;
            }
        }
        --i; // the code line "0" is read again as any line is
        if (bulges.size() < 2) {
            continue;
        }
        const std::size_t segments = bulges.size() - 1 + (closed ? 1 : 0);
        n.all += static_cast<int>(segments);
        for (std::size_t v = 0; v < segments; ++v) {
            n.bulged += bulges[v] ? 1 : 0;
        }
    }
    return n;
}

struct Tally {
    std::map<int, int> entities; // by class
    int symbolFiles = 0;
    int drawingParts = 0;
    long drawingRows = 0; // of all parts, from row 10 to the one before the free row
};

// Steps through records first..last by byte 3 of each first row, as every
// scan of the table does; the walk must land on the free row.
void countRows(const std::string& bytes, long first, long last, Tally& tally) {
    long record = first;
    while (record <= last) {
        const auto* word = reinterpret_cast<const unsigned char*>(bytes.data()) + (record - 1) * 20;
        const Attributes a = decodeAttributes(Cell{word[0], word[1], word[2], word[3]});
        ++tally.entities[a.entityClass];
        ASSERT_GE(a.size, 1) << "record " << record;
        record += a.size;
    }
    EXPECT_EQ(record, last + 1);
}

// The DIMENSION entities whose group 2 names a block of the file: each is a
// reference to that block's symbol.
int dimensionsWithBlocks(const std::string& bytes) {
    const std::vector<std::string> lines = linesOf(bytes);
    std::set<std::string> blocks;
    std::vector<std::string> named;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i - 1] != "0" || (lines[i] != "BLOCK" && lines[i] != "DIMENSION")) {
            continue;
        }
        for (std::size_t j = i + 1; j + 1 < lines.size() && lines[j] != "0"; j += 2) {
            if (lines[j] != "2") {
                continue;
            }
            if (lines[i] == "BLOCK") {
                blocks.insert(lines[j + 1]);
            } else {
                named.push_back(lines[j + 1]);
            }
            break;
        }
    }
    return static_cast<int>(std::count_if(
        named.begin(), named.end(), [&](const std::string& n) { return blocks.count(n) == 1; }));
}

Tally tallyOutput(const DxfSession& d) {
    Tally tally;
    for (const auto& entry : fs::directory_iterator(d.jobFolder())) {
        if (entry.path().extension() == ".DRW") {
            const std::string bytes = fileBytes(entry.path());
            ++tally.drawingParts;
            // Records 10 to the one before the free row.
            const long last = static_cast<long>(bytes.size() / 20) - 1;
            countRows(bytes, 10, last, tally);
            tally.drawingRows += last - 9;
        }
    }
    for (const auto& entry : fs::directory_iterator(d.segmentsFolder())) {
        if (entry.path().extension() != ".SEG") {
            continue; // the folder's lock file
        }
        const std::string bytes = fileBytes(entry.path());
        ++tally.symbolFiles;
        countRows(bytes, 10, static_cast<long>(bytes.size() / 20), tally);
    }
    return tally;
}

TEST(DxfCorpusTest, EveryAsciiFileImportsWithTheRowsOfItsEntities) {
    if (const auto missing = testing_support::missingSharedMaterial(
            {corpus / "counts.json", corpus / "MANIFEST.md"})) {
        GTEST_SKIP() << *missing;
    }
    const auto counts = nlohmann::json::parse(readAll(corpus / "counts.json"));
    const std::set<std::string> failing = mayFail();
    ASSERT_FALSE(counts.empty());
    ASSERT_FALSE(failing.empty());
    for (const auto& [path, info] : counts.items()) {
        if (info["binary"].get<bool>()) {
            continue;
        }
        SCOPED_TRACE(path);
        DxfSession d;
        fs::copy_file(corpus / path, d.dxfFolder() / "CORPUS.DXF");
        const std::string started = d.run({"CORPUS", "C:\\DXF"});
        const std::string last = d.prompts().back();
        const bool error = last.rfind("Convertion error.", 0) == 0;
        EXPECT_TRUE(!error || failing.count(path) == 1) << last;
        if (error) {
            continue;
        }
        const Tally tally = tallyOutput(d);
        if (started == redraw) {
            // A part is saved once the table passes 6000 rows (5991 of the
            // drawing); no part holds more than rows 10 to 6945.
            constexpr long fewestOfAFullPart = 5991, mostOfAPart = 6936;
            EXPECT_GE(tally.drawingParts, 1);
            EXPECT_GE(tally.drawingRows, (tally.drawingParts - 1) * fewestOfAFullPart);
            EXPECT_LE(tally.drawingRows, tally.drawingParts * mostOfAPart);
        } else {
            EXPECT_EQ(started, frontdk);
            EXPECT_EQ(last, "Nothing found to convert. Press any key");
            EXPECT_EQ(tally.drawingParts, 0);
        }

        const auto& c = info["counts"];
        const auto found = deviations.find(fs::path(path).filename().string());
        const Deviation deviation = found == deviations.end() ? Deviation{} : found->second;
        // Kinds converted later than the list of counts was made are among its others.
        const auto& others = info["others"];
        auto count = [&](const char* keyword) {
            return c.contains(keyword)        ? c[keyword].get<int>()
                   : others.contains(keyword) ? others[keyword].get<int>()
                                              : 0;
        };
        auto converted = [&](int entityClass) {
            const auto at = tally.entities.find(entityClass);
            return at == tally.entities.end() ? 0 : at->second;
        };
        EXPECT_EQ(tally.symbolFiles, count("BLOCK") - deviation.namelessBlocks);
        EXPECT_EQ(converted(entityClass::circle), count("CIRCLE"));
        const std::string bytes = readAll(corpus / path);
        EXPECT_EQ(converted(entityClass::symbolInsert),
                  count("INSERT") + dimensionsWithBlocks(bytes));
        // An ATTRIB gives a text unless invisible or blank, an MTEXT and a
        // MULTILEADER one for each of its lines.
        EXPECT_GE(converted(entityClass::text), count("TEXT") - deviation.emptyTexts);
        if (count("MTEXT") == 0 && count("MULTILEADER") == 0) {
            EXPECT_LE(converted(entityClass::text), count("TEXT") + count("ATTRIB"));
        } else {
            EXPECT_GE(converted(entityClass::text),
                      count("TEXT") - deviation.emptyTexts + count("MTEXT") / 2);
        }
        const int fixedLines = count("LINE") + count("POINT") + 4 * count("SOLID") +
                               4 * count("TRACE") + 2 * count("3DFACE");
        const LwSegments lw = lwSegments(bytes);
        const int fewestLines = fixedLines + count("VERTEX") - count("POLYLINE");
        const int mostLines = fixedLines + count("VERTEX");
        EXPECT_GE(converted(entityClass::line),
                  fewestLines + lw.all - lw.bulged - lw.bulgedVertices);
        EXPECT_GE(converted(entityClass::arc), count("ARC"));
        const int linesAndArcs = converted(entityClass::line) + converted(entityClass::arc);
        EXPECT_GE(linesAndArcs, fewestLines + count("ARC") + lw.all);
        // Ellipses, splines and hatches take as many lines and arcs as their
        // curves and patterns need, leaders as many lines as their vertices:
        // each is checked in the summary instead.
        const std::string summary = d.summary();
        int curves = 0;
        for (const char* kind : {"ELLIPSE", "SPLINE", "HATCH", "LEADER", "MULTILEADER"}) {
            const int n = info["others"].value(kind, 0);
            curves += n;
            if (n != 0) {
                const std::size_t passedOver = summary.find(" Passed over:");
                ASSERT_NE(passedOver, std::string::npos) << summary;
                EXPECT_LT(summary.find(" " + std::to_string(n) + " " + kind), passedOver)
                    << summary;
                EXPECT_EQ(summary.find(kind, passedOver), std::string::npos) << summary;
            }
        }
        if (curves == 0) {
            EXPECT_LE(converted(entityClass::line), mostLines + lw.all);
            EXPECT_LE(converted(entityClass::arc), count("ARC") + lw.bulged + lw.bulgedVertices);
            EXPECT_LE(linesAndArcs, mostLines + count("ARC") + lw.all);
        }
        for (const auto& [written, n] : tally.entities) {
            EXPECT_TRUE(written == entityClass::line || written == entityClass::circle ||
                        written == entityClass::arc || written == entityClass::symbolInsert ||
                        written == entityClass::text)
                << n << " entities of class " << written;
        }
    }
}

} // namespace
} // namespace quelmar
