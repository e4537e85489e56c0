// The DXF line reader: lines split where LF stands, leading blanks removed and
// trailing blanks kept, CR LF read as LF, the end of the file keeping the last
// line; the same lines whether the text is mapped from a file or held in
// memory, also past the point where read pages are handed back.

#include "commands/dxf/dxf_reader.h"
#include "runtime/failure.h"
#include "tests/support/temp_root.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace quelmar {
namespace {

using testing_support::putFile;
using testing_support::TempRoot;

std::vector<std::string> linesOf(DxfReader& reader) {
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.next(line)) {
        lines.emplace_back(line);
    }
    return lines;
}

std::vector<std::string> linesOfText(const std::string& text) {
    DxfReader reader;
    reader.openText(text);
    return linesOf(reader);
}

// The rule written plainly, to hold the fast reader against.
std::vector<std::string> plainLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        end = end == std::string::npos ? text.size() : end;
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::size_t firstKept = line.find_first_not_of(' ');
        line.erase(0, firstKept == std::string::npos ? line.size() : firstKept);
        lines.push_back(line);
        start = next;
    }
    return lines;
}

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

class DxfReaderSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(DxfReaderSplitTest, GivesTheLinesOfTheRule) {
    EXPECT_EQ(linesOfText(GetParam().text), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DxfReaderSplitTest,
    ::testing::Values(
        SplitCase{"empty", "", {}}, SplitCase{"leadingBlanksGo", "  10\n 1.5\n", {"10", "1.5"}},
        SplitCase{"trailingBlanksStay", "LINE \n7 \n", {"LINE ", "7 "}},
        SplitCase{"crLfReadsAsLf", "  0\r\nLINE\r\n", {"0", "LINE"}},
        SplitCase{"loneCrStays", "A\rB\n", {"A\rB"}},
        SplitCase{"onlyOneCrGoes", "A\r\r\n", {"A\r"}},
        SplitCase{"lastLineWithoutLf", "0\nEOF", {"0", "EOF"}},
        SplitCase{"crAtTheVeryEnd", "EOF\r", {"EOF"}},
        SplitCase{"emptyLines", "\n\n \n", {"", "", ""}},
        SplitCase{"tabsAreNoBlanks", "\t10\n", {"\t10"}},
        SplitCase{"nulBytesAreCharacters", std::string("LI\0NE\n", 6), {std::string("LI\0NE", 5)}},
        SplitCase{"blanksBeforeCr", "   \r\n", {""}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(DxfReaderTest, TheEndOfTheFileKeepsTheLastLine) {
    DxfReader reader;
    reader.openText("A\nB\n");
    std::string_view line;
    ASSERT_TRUE(reader.next(line));
    ASSERT_TRUE(reader.next(line));
    EXPECT_FALSE(reader.next(line));
    EXPECT_EQ(line, "B");
    EXPECT_FALSE(reader.next(line));
}

TEST(DxfReaderTest, ALineGivenBackComesAgainOnce) {
    DxfReader reader;
    reader.openText("A\nB\n");
    std::string_view line;
    ASSERT_TRUE(reader.next(line));
    reader.giveBack();
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line, "A");
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line, "B");
}

// Up to 400 bytes of blanks, line ends and a few other characters: lines of
// every length around the 64-byte windows of the newline search.
std::string randomText(std::mt19937& random) {
    const std::string alphabet = "  \n\r\nA0.";
    std::string text(static_cast<std::size_t>(random() % 400), ' ');
    for (char& c : text) {
        c = alphabet[random() % alphabet.size()];
    }
    return text;
}

TEST(DxfReaderTest, RandomTextsSplitAsThePlainRuleSplitsThem) {
    std::mt19937 random(4711u);
    for (int round = 0; round < 300; ++round) {
        const std::string text = randomText(random);
        ASSERT_EQ(linesOfText(text), plainLines(text)) << "text of " << text.size() << " bytes";
    }
}

// Lines passed over are whole lines of the plain rule, one each; a line given
// back is the one passed over.
TEST(DxfReaderTest, SkippingPassesOverExactlyOneLine) {
    std::mt19937 random(1989u);
    for (int round = 0; round < 300; ++round) {
        const std::string text = randomText(random);
        const std::vector<std::string> plain = plainLines(text);
        DxfReader reader;
        reader.openText(text);
        std::string_view line;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            if (i % 3 == 1) {
                ASSERT_TRUE(reader.skip()) << "line " << i;
            } else {
                ASSERT_TRUE(reader.next(line)) << "line " << i;
                ASSERT_EQ(line, plain[i]) << "line " << i << " of " << text.size() << " bytes";
            }
        }
        EXPECT_FALSE(reader.skip());
    }

    DxfReader reader;
    reader.openText("A\nB\n");
    std::string_view line;
    ASSERT_TRUE(reader.next(line));
    reader.giveBack();
    ASSERT_TRUE(reader.skip());
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line, "B");
}

TEST(DxfReaderTest, ALineOfSeveralMegabytesIsOneLine) {
    const std::string longLine(3'000'000, '7');
    EXPECT_EQ(linesOfText("10\n" + longLine + "\n20\n"),
              (std::vector<std::string>{"10", longLine, "20"}));
}

TEST(DxfReaderTest, AMappedFileReadsLikeTheTextAlsoPastTheReleasedPages) {
    TempRoot temp;
    std::string text;
    for (int i = 0; text.size() < (std::size_t{40} << 20); ++i) {
        text += "  " + std::to_string(i % 100) + "\r\n" + std::to_string(i) + ".25\n";
    }
    text += "EOF";
    putFile(temp.root / "big.dxf", text);
    DxfReader reader;
    reader.open(temp.root / "big.dxf");
    // Lines read before the release stay readable: they are views into the file.
    std::string_view first;
    ASSERT_TRUE(reader.next(first));
    const std::vector<std::string> rest = linesOf(reader);
    EXPECT_EQ(first, "0");
    std::vector<std::string> expected = plainLines(text);
    expected.erase(expected.begin());
    EXPECT_EQ(rest, expected);
}

TEST(DxfReaderTest, OnlyARegularFileOpens) {
    TempRoot temp;
    putFile(temp.root / "a.dxf", "0\nEOF\n");
    putFile(temp.root / "empty.dxf", "");
    EXPECT_TRUE(DxfReader::canOpen(temp.root / "a.dxf"));
    EXPECT_TRUE(DxfReader::canOpen(temp.root / "empty.dxf"));
    EXPECT_FALSE(DxfReader::canOpen(temp.root / "missing.dxf"));
    EXPECT_FALSE(DxfReader::canOpen(temp.root));

    DxfReader reader;
    reader.open(temp.root / "empty.dxf");
    EXPECT_TRUE(linesOf(reader).empty());
    try {
        reader.open(temp.root / "missing.dxf");
        ADD_FAILURE() << "a missing file opened";
    } catch (const RunFailure& failed) {
        EXPECT_EQ(failed.number, failure::fileNotFound);
    }
}

} // namespace
} // namespace quelmar
