// Any byte sequence imports or ends in the conversion error: files cut off at
// every line and at bytes within lines, token soups of keywords, codes and odd
// numbers, plain random bytes, the binary files of the corpus, NUL bytes and
// lines of megabytes. After each run the program has started the redraw or the
// host, and the table that the redraw gets is well formed.

#include "tests/support/shared_material.h"
#include "tests/unit/dxf_test_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using testing_support::DxfSession;
using testing_support::fileBytes;
using testing_support::frontdk;
using testing_support::redraw;

// Blocks with every entity kind, an INSERT of each, and the same in ENTITIES.
const std::string richDxf = testing_support::dxfLines(
    {"  0", "SECTION",     "  2", "BLOCKS",
     "  0", "BLOCK",       "  8", "0",
     "  2", "B1",          " 10", "1",
     " 20", "2",           "  0", "LINE",
     " 10", "0",           " 20", "0",
     " 11", "5",           " 21", "5",
     "  0", "POLYLINE",    " 70", "1",
     "  0", "VERTEX",      " 10", "0",
     " 20", "0",           "  0", "VERTEX",
     " 10", "4",           " 20", "0",
     "  0", "VERTEX",      " 10", "4",
     " 20", "4",           "  0", "SEQEND",
     "  0", "ENDBLK",      "  0", "BLOCK",
     "  2", "B2",          "  0", "TEXT",
     "  1", "HELLO WORLD", " 10", "1",
     " 20", "1",           " 40", "2",
     " 50", "30",          "  0", "ENDBLK",
     "  0", "ENDSEC",      "  0", "SECTION",
     "  2", "ENTITIES",    "  0", "LINE",
     "  8", "RED",         " 62", "3",
     "  6", "DASHED",      " 10", "10",
     " 20", "10",          " 30", "0",
     " 11", "90",          " 21", "70",
     "  0", "CIRCLE",      " 10", "50",
     " 20", "50",          " 40", "12",
     "  0", "ARC",         " 10", "20",
     " 20", "30",          " 40", "5",
     " 50", "-45",         " 51", "400",
     "  0", "TEXT",        "  1", "A TEXT OF MORE THAN SIXTEEN CHARACTERS",
     " 10", "5",           " 20", "5",
     " 40", "3",           " 41", "0.8",
     " 51", "15",          " 72", "5",
     " 11", "60",          " 21", "5",
     "  0", "SOLID",       " 10", "0",
     " 20", "0",           " 11", "1",
     " 21", "0",           " 12", "0",
     " 22", "1",           " 13", "1",
     " 23", "1",           "  0", "TRACE",
     " 10", "2",           " 20", "2",
     " 11", "3",           " 21", "2",
     " 12", "2",           " 22", "3",
     " 13", "3",           " 23", "3",
     "  0", "3DFACE",      " 10", "4",
     " 20", "4",           " 11", "5",
     " 21", "4",           " 12", "5",
     " 22", "5",           " 13", "4",
     " 23", "5",           "  0", "INSERT",
     "  8", "4",           "  2", "B1",
     " 10", "30",          " 20", "30",
     " 41", "2",           " 42", "2",
     " 50", "-90",         "  0", "INSERT",
     "  2", "B2",          " 10", "60",
     " 20", "60",          "  0", "POLYLINE",
     "  0", "VERTEX",      " 10", "80",
     " 20", "80",          "  0", "VERTEX",
     " 10", "85",          " 20", "85",
     "  0", "SEQEND",      "  0", "ENDSEC",
     "  0", "EOF"});

// The table that the redraw would draw: every entity of rows 10 to
// entityCount - 1 a class the import writes, with its rows in the table.
void expectWellFormed(const DxfSession& d) {
    // entityCount is the next free row, so 10 means a drawing without entities, and 6945 is the
    // highest count that the import may leave.
    const int count = d.block.entityCount;
    ASSERT_GE(count, 10);
    ASSERT_LE(count, 6945);
    int row = 10;
    // Walks from entity to entity by their sizes. One wrong size would make the next step read
    // attributes from the middle of an entity.
    while (row < count) {
        const Attributes a = d.attributes(row);
        const bool known =
            a.entityClass == entityClass::line || a.entityClass == entityClass::circle ||
            a.entityClass == entityClass::arc || a.entityClass == entityClass::symbolInsert ||
            a.entityClass == entityClass::text;
        ASSERT_TRUE(known) << "class " << a.entityClass << " in row " << row;
        // Lines take one row, circles, arcs and symbol references two. A text varies with its
        // length, so its own size is used, and only the check after the loop shows whether it fits
        // the table.
        const int rows = a.entityClass == entityClass::line   ? 1
                         : a.entityClass == entityClass::text ? a.size
                                                              : 2;
        ASSERT_EQ(a.size, rows) << "row " << row;
        row += rows;
    }
    // The last entity must end exactly at the count. A walk that overshoots would mean an entity
    // that claims rows not written.
    EXPECT_EQ(row, count);
}

// Imports the bytes; the run must end with a program started and a table the
// redraw can take.
void importAnything(const std::string& bytes, const std::string& what) {
    // Names the input in every failure reported below, including those from expectWellFormed,
    // which does not know what was imported.
    SCOPED_TRACE(what);
    // A new session for each input, so that no rows or values carried over from an earlier one can
    // change the result.
    DxfSession d;
    const std::string started = d.import(bytes);
    if (started == redraw) {
        expectWellFormed(d);
        return;
    }
    // With the redraw ruled out, the host must have been started, and the user must have been told
    // why: nothing was found, or the conversion stopped.
    ASSERT_EQ(started, frontdk);
    // The error text is compared only at its start because the number of the error follows it.
    const std::string last = d.prompts().back();
    EXPECT_TRUE(last == "Nothing found to convert. Press any key" ||
                last.rfind("Convertion error. System Stopped. Please note error.", 0) == 0)
        << last;
    // The message has to wait for one key, or the host would cover it before it could be read.
    EXPECT_EQ(d.keyboard.waits, 1);
}

TEST(DxfBadInputTest, TheRichFileImportsWhole) {
    DxfSession d;
    // The entities inside B1 and B2 are not part of the count checked below: they go into symbols,
    // and just the two rows of each INSERT stay in the drawing.
    ASSERT_EQ(d.import(richDxf), redraw);
    expectWellFormed(d);
    // LINE 1, CIRCLE 2, ARC 2, TEXT of 38 characters 5, SOLID 4, TRACE 4, 3DFACE 2,
    // INSERT 2 + 2, the open POLYLINE of two vertices 1.
    EXPECT_EQ(d.block.entityCount, 10 + 25);
}

TEST(DxfBadInputTest, AFileCutOffAnywhereImportsOrStops) {
    // Runs from the empty file at 0 up to and including the whole file at size().
    for (std::size_t cut = 0; cut <= richDxf.size(); ++cut) {
        // The test for 0 comes first because there is no byte before the first one to look at.
        const bool lineEnd = cut == 0 || richDxf[cut - 1] == '\n';
        // Every line end is tried, and every fifth byte besides, which cuts keywords and numbers
        // in two without the cost of importing at every single byte.
        if (lineEnd || cut % 5 == 0) {
            importAnything(richDxf.substr(0, cut), "cut at byte " + std::to_string(cut));
        }
    }
}

TEST(DxfBadInputTest, CrLfLineEndsReadAsLf) {
    std::string crlf;
    for (const char c : richDxf) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    DxfSession lf, withCr;
    ASSERT_EQ(lf.import(richDxf), redraw);
    ASSERT_EQ(withCr.import(crlf), redraw);
    ASSERT_EQ(withCr.block.entityCount, lf.block.entityCount);
    // Starts at row 1 and not at 10, so the rows below the drawing must agree between the two
    // sessions as well.
    for (int row = 1; row <= lf.block.entityCount; ++row) {
        EXPECT_EQ(withCr.block.entities.rowBytes(row), lf.block.entities.rowBytes(row)) << row;
    }
}

TEST(DxfBadInputTest, TokenSoupsImportOrStop) {
    // Each token becomes a line of its own with no regard to pairs, so a keyword may stand where a
    // code is expected and the reverse. The token of NUL bytes is built with its length, since the
    // literal alone would end at the first of them.
    const std::vector<std::string> tokens = {
        "0",
        "2",
        "8",
        "10",
        "20",
        "11",
        "21",
        "12",
        "22",
        "13",
        "23",
        "40",
        "41",
        "42",
        "50",
        "51",
        "62",
        "6",
        "70",
        "72",
        "1",
        "7",
        "  0",
        " 10",
        "LINE",
        "CIRCLE",
        "ARC",
        "TEXT",
        "TRACE",
        "SOLID",
        "3DFACE",
        "POLYLINE",
        "VERTEX",
        "SEQEND",
        "INSERT",
        "BLOCK",
        "ENDBLK",
        "BLOCKS",
        "ENTITIES",
        "ENDSEC",
        "SECTION",
        "EOF",
        "1e39",
        "-1e39",
        "3e38",
        "1e-40",
        "0",
        "-0",
        "360",
        "-720",
        "1e30",
        "nan",
        "inf",
        "5",
        "2.5",
        "-3.25",
        "RED",
        "DASHED",
        "B1",
        "",
        "   ",
        "\r",
        "A B C",
        "0x1F",
        "99999999999999999999999",
        std::string("\0\0", 2),
        "\xff\xfe",
        "1.2.3",
        "E5",
        ".",
    };
    // The seed is fixed and the numbers are reduced with % instead of a library distribution,
    // whose results may differ between standard libraries; the soups are therefore the same
    // everywhere.
    std::mt19937 random(12345u);
    for (int round = 0; round < 400; ++round) {
        // Even rounds start inside a BLOCKS section, so that block handling meets the soup too;
        // odd rounds start with whatever token comes first.
        std::string soup = round % 2 == 0 ? "0\nSECTION\n2\nBLOCKS\n" : "";
        // Between 20 and 419 lines.
        const int n = 20 + static_cast<int>(random() % 400);
        for (int i = 0; i < n; ++i) {
            soup += tokens[random() % tokens.size()];
            soup += '\n';
        }
        // One generator serves all rounds, so to get a failing soup again the rounds before it
        // must be drawn as well.
        importAnything(soup, "soup " + std::to_string(round));
    }
}

TEST(DxfBadInputTest, RandomBytesImportOrStop) {
    std::mt19937 random(99u);
    for (int round = 0; round < 100; ++round) {
        // From 0 to 2999 bytes, so an empty file can occur. A newline comes up about once in 256
        // bytes, which makes the lines few and long.
        std::string bytes(static_cast<std::size_t>(random() % 3000), '\0');
        for (char& c : bytes) {
            c = static_cast<char>(random() % 256);
        }
        importAnything(bytes, "random bytes " + std::to_string(round));
    }
}

TEST(DxfBadInputTest, TheBinaryFilesOfTheCorpusImportOrStop) {
    const fs::path binaries = fs::path(QUELMAR_SHARED_DIR) / "dxf-corpus" / "binary";
    if (const auto missing = testing_support::missingSharedMaterial({binaries})) {
        GTEST_SKIP() << *missing;
    }
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(binaries)) {
        if (entry.is_regular_file()) {
            importAnything(fileBytes(entry.path()), entry.path().filename().string());
            ++files;
        }
    }
    // A corpus folder that is there but holds no files must fail here, where the loop alone would
    // pass without testing anything.
    EXPECT_GT(files, 0);
}

TEST(DxfBadInputTest, NulBytesAreCharactersAndSpoilNoKeyword) {
    DxfSession d;
    // Built by count, since a string literal would end at its NUL and add nothing to the text.
    const std::string nul(1, '\0');
    ASSERT_EQ(d.import(testing_support::entitiesSection(
                  "0\nLI" + nul + "NE\n10\n1\n20\n1\n11\n2\n21\n2\n0\nTEXT\n1\nA" + nul +
                  "B\n10\n0\n20\n0\n40\n1\n")),
              redraw);
    // The broken keyword starts no entity and its points are dropped. What remains is the text of
    // three characters in rows 10 to 12, which leaves the count at 13.
    ASSERT_EQ(d.block.entityCount, 13);
    EXPECT_EQ(d.attributes(10).entityClass, entityClass::text);
    EXPECT_EQ(d.block.entities.characters(12, 2), std::string("A") + nul + "B ");
}

TEST(DxfBadInputTest, LinesOfMegabytes) {
    const std::string megabyteText(3'000'000, 'X');
    const std::string megabyteDigits(3'000'000, '7');
    {
        DxfSession d;
        ASSERT_EQ(
            d.import(testing_support::entitiesSection("0\nTEXT\n8\n" + megabyteText + "\n1\n" +
                                                      megabyteText + "\n10\n0\n20\n0\n40\n1\n")),
            redraw);
        // The character count stops at 255, the most its byte can hold. The layer of three million
        // letters is no level number, so the level is 1.
        EXPECT_EQ(d.attributes(10).byte2, 255);
        EXPECT_EQ(d.attributes(10).level, 1);
    }
    {
        DxfSession d;
        // Three million digits are a valid number but far beyond the range of a real, so the
        // import must stop with the overflow error instead of writing a row.
        EXPECT_EQ(d.import(testing_support::entitiesSection("0\nLINE\n10\n" + megabyteDigits +
                                                            "\n20\n0\n11\n0\n21\n0\n")),
                  frontdk);
        EXPECT_EQ(d.prompts().back(), "Convertion error. System Stopped. Please note error. 6");
    }
}

// Steps that read until a line or code, met again and again, each read to the
// end of the file: the import must still take time in proportion to the file.
TEST(DxfBadInputTest, RepeatedOpenEndedStepsFinish) {
    // Makes 300,000 lines without a SEQEND, ENDBLK, ENDSEC or EOF. A step that searched to the end
    // of the file from each of the 50,000 repeats would read some 7.5 billion lines; no time is
    // measured, so that would show as a test that hardly ends.
    std::string repeated;
    for (int i = 0; i < 50000; ++i) {
        repeated += "LINE\nTEXT\n0\nPOLYLINE\nBLOCK\nINSERT\n";
    }
    importAnything("0\nSECTION\n2\nBLOCKS\n" + repeated, "keywords only");
    importAnything("0\nSECTION\n2\nENTITIES\n" + repeated, "keywords only, no blocks section");
}

} // namespace
} // namespace quelmar
