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
// polyline of v vertices gives v - 1 segments, one more when closed). Where
// the import rightly differs from a tag count, the file's row below says why.

#include "tests/support/shared_material.h"
#include "tests/unit/dxf_test_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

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

struct Tally {
    std::map<int, int> entities; // by class
    int symbolFiles = 0;
    int drawingParts = 0;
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

Tally tallyOutput(const DxfSession& d) {
    Tally tally;
    for (const auto& entry : fs::directory_iterator(d.jobFolder())) {
        if (entry.path().extension() == ".DRW") {
            const std::string bytes = fileBytes(entry.path());
            ++tally.drawingParts;
            // Records 10 to the one before the free row.
            countRows(bytes, 10, static_cast<long>(bytes.size() / 20) - 1, tally);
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
            EXPECT_EQ(tally.drawingParts, 1);
        } else {
            EXPECT_EQ(started, frontdk);
            EXPECT_EQ(last, "Nothing found to convert. Press any key");
            EXPECT_EQ(tally.drawingParts, 0);
        }

        const auto& c = info["counts"];
        const auto found = deviations.find(fs::path(path).filename().string());
        const Deviation deviation = found == deviations.end() ? Deviation{} : found->second;
        auto count = [&](const char* keyword) { return c[keyword].get<int>(); };
        auto converted = [&](int entityClass) {
            const auto at = tally.entities.find(entityClass);
            return at == tally.entities.end() ? 0 : at->second;
        };
        EXPECT_EQ(tally.symbolFiles, count("BLOCK") - deviation.namelessBlocks);
        EXPECT_EQ(converted(entityClass::circle), count("CIRCLE"));
        EXPECT_EQ(converted(entityClass::arc), count("ARC"));
        EXPECT_EQ(converted(entityClass::symbolInsert), count("INSERT"));
        EXPECT_EQ(converted(entityClass::text), count("TEXT") - deviation.emptyTexts);
        const int fixedLines =
            count("LINE") + 4 * count("SOLID") + 4 * count("TRACE") + 2 * count("3DFACE");
        EXPECT_GE(converted(entityClass::line), fixedLines + count("VERTEX") - count("POLYLINE"));
        EXPECT_LE(converted(entityClass::line), fixedLines + count("VERTEX"));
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
