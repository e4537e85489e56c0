// The DXF line reader: lines split where LF stands, leading blanks removed and
// trailing blanks kept, CR LF read as LF, the end of the file keeping the last
// line; the same lines whether the text is read from a file in blocks or held
// in memory.

#include "runtime/dxf_reader.h"
#include "runtime/failure.h"
#include "tests/support/temp_root.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace quelmar {
namespace {

using testing_support::putFile;
using testing_support::TempRoot;

// Reads until next() returns false. Each view is copied into a string of its own, so the list
// stays good whatever the reader does with its storage on later calls or when it goes.
std::vector<std::string> linesOf(DxfReader& reader) {
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.next(line)) {
        lines.emplace_back(line);
    }
    return lines;
}

// The caller's text must outlive the reading; here it does, since the reader lives only for this
// call and the lines come back as copies.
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
        // For "A\nB" the first round finds LF at 1, keeps "A" and goes on at 2; the second finds
        // none, so both end and next become 3, the size, and "B" is kept. After a final LF, start
        // equals the size, so no empty line is added behind it.
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        end = end == std::string::npos ? text.size() : end;
        std::string line = text.substr(start, end - start);
        // Only one CR goes, so "A\r\r" becomes "A\r". The test does not ask for an LF, so a CR at
        // the very end of the text goes too.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Only the space counts as a blank; a tab stays. In a line of nothing but blanks no kept
        // character is found, so the whole line is erased, but it is still added as an empty line
        // and the count of lines holds.
        const std::size_t firstKept = line.find_first_not_of(' ');
        line.erase(0, firstKept == std::string::npos ? line.size() : firstKept);
        lines.push_back(line);
        start = next;
    }
    return lines;
}

// The name becomes the end of the test's name, so it must differ from case to case and hold only
// letters, digits and underscores.
struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

class DxfReaderSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(DxfReaderSplitTest, GivesTheLinesOfTheRule) {
    EXPECT_EQ(linesOfText(GetParam().text), GetParam().lines);
}

// The expected lines are written out by hand, so these cases do not lean on plainLines. The text
// with a NUL byte is built with its length, 6, because a string made from a plain literal would
// end at the NUL.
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
    // A call that finds no more lines leaves the view as it was, and calling again at the end
    // gives false once more.
    EXPECT_EQ(line, "B");
    EXPECT_FALSE(reader.next(line));
}

TEST(DxfReaderTest, ALineGivenBackComesAgainOnce) {
    DxfReader reader;
    reader.openText("A\nB\n");
    std::string_view line;
    ASSERT_TRUE(reader.next(line));
    // After one line has been given back, next() hands out "A" a second time and then goes on to
    // "B", so nothing is lost or repeated further.
    reader.giveBack(line);
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line, "A");
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line, "B");
}

// Up to 400 bytes of blanks, line ends and a few other characters: lines of
// every length around the 64-byte windows of the newline search.
std::string randomText(std::mt19937& random) {
    const std::string alphabet = "  \n\r\nA0.";
    // The length runs from 0 to 399, so an empty text, which has no lines, can come up as well.
    std::string text(static_cast<std::size_t>(random() % 400), ' ');
    for (char& c : text) {
        c = alphabet[random() % alphabet.size()];
    }
    return text;
}

TEST(DxfReaderTest, RandomTextsSplitAsThePlainRuleSplitsThem) {
    // With a fixed seed mt19937 gives the same numbers everywhere, so the 300 texts are the same
    // in every run and a failing one comes back.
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
        // At the end skip() reports false just as next() does; for an empty text this is the only
        // check of the round.
        EXPECT_FALSE(reader.skip());
    }

    DxfReader reader;
    reader.openText("A\nB\n");
    std::string_view line;
    ASSERT_TRUE(reader.next(line));
    reader.giveBack(line);
    // The skip must use up the "A" given back. Were it to pass over "B" instead, the next() below
    // would find no line.
    ASSERT_TRUE(reader.skip());
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line, "B");
}

TEST(DxfReaderTest, ALineOfSeveralMegabytesIsOneLine) {
    // Three million characters stay below the 4 MiB at which a later test sees a line cut. The
    // "20" behind it shows that reading goes on at the right place.
    const std::string longLine(3'000'000, '7');
    EXPECT_EQ(linesOfText("10\n" + longLine + "\n20\n"),
              (std::vector<std::string>{"10", longLine, "20"}));
}

// Many blocks of the file, lines across every block boundary, and a line
// longer than a block.
TEST(DxfReaderTest, AFileReadInBlocksGivesTheLinesOfItsText) {
    TempRoot temp;
    std::string text;
    for (int i = 0; text.size() < (std::size_t{6} << 20); ++i) {
        text += "  " + std::to_string(i % 100) + "\r\n" + std::to_string(i) + ".25\n";
        // A round adds about 15 bytes, so the text has some 1.5 million by now, well short of 6
        // MiB, and the long line is sure to go in.
        if (i == 100000) {
            text += std::string(700'000, '7') + "\n";
        }
    }
    // The last line has no LF, so the end of the file has to close it.
    text += "EOF";
    putFile(temp.root / "big.dxf", text);
    DxfReader reader;
    reader.open(temp.root / "big.dxf");
    EXPECT_EQ(linesOf(reader), plainLines(text));
}

// Every code line with its value line, both held until the value is read, in
// a file of many blocks whose lines cross every block boundary.
TEST(DxfReaderTest, AValueLineLeavesItsCodeLineValid) {
    TempRoot temp;
    std::mt19937 random(2024u);
    std::string text;
    std::vector<std::string> lines;
    while (text.size() < (std::size_t{2} << 20)) {
        // Lengths run from 0 to 119, so empty lines occur too. The letters a to z hold no blank or
        // CR, so the reader has nothing to strip and its lines can be compared with these
        // directly.
        std::string line(static_cast<std::size_t>(random() % 120), 'a');
        for (char& c : line) {
            c = static_cast<char>('a' + random() % 26);
        }
        lines.push_back(line);
        text += line + "\n";
    }
    putFile(temp.root / "pairs.dxf", text);
    DxfReader reader;
    reader.open(temp.root / "pairs.dxf");
    std::string_view code, value;
    // The lines are taken in pairs; when their number is odd, the last one is left unread.
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        ASSERT_TRUE(reader.next(code) && reader.next(value));
        // The code line is compared only after the value line has been read. Compared between the
        // two calls, it would not show that the second call left the first view intact.
        ASSERT_EQ(code, lines[i]) << "line " << i;
        ASSERT_EQ(value, lines[i + 1]) << "line " << i + 1;
    }
}

TEST(DxfReaderTest, ALineBeyondFourMegabytesIsCutAndItsRestPassedOver) {
    TempRoot temp;
    // 4 MiB is 4,194,304 bytes, so 805,696 of the five million are dropped. They must not turn up
    // as a line of their own: the next line is "20".
    const std::string longLine(5'000'000, '7');
    putFile(temp.root / "long.dxf", "10\n" + longLine + "\n20\n");
    DxfReader reader;
    reader.open(temp.root / "long.dxf");
    EXPECT_EQ(linesOf(reader),
              (std::vector<std::string>{"10", longLine.substr(0, std::size_t{4} << 20), "20"}));
}

// A file shortened, lengthened or rewritten under the reader is a device
// fault, whether the reader meets it in a read, in a check, or in opening the
// file again as an earlier reading saw it.
struct ChangeCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> change;
    bool checkAgain; // the change shows only in a check or a new open
};

class DxfReaderChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(DxfReaderChangeTest, IsADeviceFault) {
    TempRoot temp;
    const std::filesystem::path file = temp.root / "changing.dxf";
    std::string text;
    for (int i = 0; text.size() < (std::size_t{2} << 20); ++i) {
        // The file is made long so that much of it is still to be read when the change comes,
        // right after the first line.
        text += std::to_string(i % 100) + "\n" + std::to_string(i) + ".5\n";
    }
    putFile(file, text);
    DxfReader reader;
    reader.open(file);
    // Taken before the change, so that opening the file again can be held against what the first
    // opening saw.
    const FileIdentity first = reader.identity();
    std::string_view line;
    ASSERT_TRUE(reader.next(line));
    GetParam().change(file);
    try {
        // The fault may come from these reads, from the check after them or from the new opening.
        // Whichever throws first ends the block, so the failure below is reached only if all of
        // them let the change pass.
        while (reader.next(line)) {
        }
        reader.checkUnchanged();
        if (GetParam().checkAgain) {
            reader.open(file, &first);
        }
        ADD_FAILURE() << "the change went unnoticed";
    } catch (const RunFailure& failed) {
        EXPECT_EQ(failed.number, failure::deviceFault);
        // The number alone tells of a device fault; the flag ties it to a change of the file.
        EXPECT_TRUE(reader.foundChanged());
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, DxfReaderChangeTest,
                         ::testing::Values(ChangeCase{"shortened",
                                                      [](const std::filesystem::path& f) {
                                                          std::filesystem::resize_file(f, 1000);
                                                      },
                                                      false},
                                           ChangeCase{"lengthened",
                                                      [](const std::filesystem::path& f) {
                                                          // The stream is a temporary, closed at the end of
                                                          // the statement, so the added bytes have been
                                                          // written out before the reader goes on.
                                                          std::ofstream(f, std::ios::app)
                                                              << "0\nEOF\n";
                                                      },
                                                      false},
                                           ChangeCase{"rewrittenAsAnother",
                                                      [](const std::filesystem::path& f) {
                                                          // The bytes are fetched before the file is removed
                                                          // and then written to a new file of the same name.
                                                          // Text and length stay the same, so comparing
                                                          // contents would show no difference.
                                                          const std::string again =
                                                              testing_support::fileBytes(f);
                                                          std::filesystem::remove(f);
                                                          putFile(f, again);
                                                      },
                                                      true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(DxfReaderTest, OnlyARegularFileOpens) {
    TempRoot temp;
    putFile(temp.root / "a.dxf", "0\nEOF\n");
    putFile(temp.root / "empty.dxf", "");
    EXPECT_TRUE(DxfReader::canOpen(temp.root / "a.dxf"));
    EXPECT_TRUE(DxfReader::canOpen(temp.root / "empty.dxf"));
    EXPECT_FALSE(DxfReader::canOpen(temp.root / "missing.dxf"));
    // A folder exists but is not a regular file, so it is refused like a missing one.
    EXPECT_FALSE(DxfReader::canOpen(temp.root));

    DxfReader reader;
    // An empty file is no error: it opens and gives no lines at all.
    reader.open(temp.root / "empty.dxf");
    EXPECT_TRUE(linesOf(reader).empty());
    try {
        // The reader that has just read the empty file is used again. A missing file has a failure
        // number of its own, apart from the device fault of a changed one.
        reader.open(temp.root / "missing.dxf");
        ADD_FAILURE() << "a missing file opened";
    } catch (const RunFailure& failed) {
        EXPECT_EQ(failed.number, failure::fileNotFound);
    }
}

} // namespace
} // namespace quelmar
