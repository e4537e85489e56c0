// Binary DXF files read through the same converters as the text form: the
// reader gives the text form's lines, and an import of a binary file writes
// the same drawing parts and symbol files as an import of its text form.

#include "runtime/binary_dxf.h"
#include "runtime/dxf_reader.h"
#include "tests/support/shared_material.h"
#include "tests/unit/dxf_test_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using testing_support::DxfSession;
using testing_support::fileBytes;
using testing_support::redraw;

const std::string sentinel(binaryDxfSentinel());

// A binary file written pair by pair, with group codes of one or two bytes.
class BinaryWriter {
public:
    explicit BinaryWriter(bool twoByteCodes) : wide(twoByteCodes) {}
    BinaryWriter& code(int c) {
        if (wide) {
            put<std::int16_t>(static_cast<std::int16_t>(c));
        } else if (c >= 255) {
            bytes += '\xff';
            put<std::int16_t>(static_cast<std::int16_t>(c));
        } else {
            bytes += static_cast<char>(c);
        }
        return *this;
    }
    BinaryWriter& string(int c, const std::string& s) {
        code(c);
        bytes += s;
        bytes += '\0';
        return *this;
    }
    BinaryWriter& real(int c, double v) {
        code(c);
        return put(v);
    }
    template <typename T> BinaryWriter& integer(int c, T v) {
        code(c);
        return put(v);
    }
    std::string bytes = sentinel;

private:
    template <typename T> BinaryWriter& put(T v) {
        char raw[sizeof(T)];
        std::memcpy(raw, &v, sizeof(T));
        bytes.append(raw, sizeof(T));
        return *this;
    }
    bool wide;
};

// One LINE among groups of every value form: a layer, a colour (16 bits), a
// flag of 8 bits, a 32-bit count, a binary chunk, an extended code, a real.
std::string lineFile(bool twoByteCodes) {
    BinaryWriter w(twoByteCodes);
    w.string(0, "SECTION").string(2, "ENTITIES").string(0, "LINE").string(8, "WALLS");
    w.integer<std::int16_t>(62, 3).integer<std::int8_t>(280, 1).integer<std::int32_t>(90, 70000);
    w.code(310);
    w.bytes += '\x02';
    w.bytes += "\x0a\xff";
    w.string(1001, "APP").integer<std::int16_t>(1070, -2);
    w.real(10, 1.5).real(20, -2.25).real(30, 0).real(11, 100).real(21, 50).real(31, 0);
    w.string(0, "ENDSEC").string(0, "EOF");
    return w.bytes;
}

const std::string lineText =
    "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nWALLS\n62\n3\n280\n1\n90\n70000\n"
    "310\n0AFF\n1001\nAPP\n1070\n-2\n10\n1.5\n20\n-2.25\n30\n0\n11\n100\n"
    "21\n50\n31\n0\n0\nENDSEC\n0\nEOF\n";

std::string allLines(DxfReader& reader) {
    std::string out;
    for (std::string_view line; reader.next(line);) {
        out.append(line);
        out += '\n';
    }
    return out;
}

class BinaryCodeWidth : public ::testing::TestWithParam<bool> {};

TEST_P(BinaryCodeWidth, ReadsAsTheTextFormOfTheSamePairs) {
    DxfReader reader;
    const std::string file = lineFile(GetParam());
    reader.openText(file);
    EXPECT_EQ(allLines(reader), lineText);

    // Read from a file too, where the text form is made block by block.
    const testing_support::TempRoot temp;
    const fs::path path = temp.root / "B.DXF";
    testing_support::putFile(path, file);
    reader.open(path);
    EXPECT_EQ(allLines(reader), lineText);
    EXPECT_TRUE(reader.binaryFile());
}

// A pair cut short by the end of the file ends the text before it.
TEST_P(BinaryCodeWidth, APairCutShortEndsTheText) {
    const std::string file = lineFile(GetParam());
    const std::string cut = file.substr(0, file.find("EOF") + 1);
    EXPECT_EQ(binaryDxfAsText(cut), lineText.substr(0, lineText.size() - 6));
}

TEST_P(BinaryCodeWidth, ImportsAsItsTextFormDoes) {
    DxfSession fromText, fromBinary;
    ASSERT_EQ(fromText.import(lineText), redraw);
    ASSERT_EQ(fromBinary.import(lineFile(GetParam())), redraw);
    EXPECT_EQ(fileBytes(fromBinary.jobFolder() / "2.DRW"),
              fileBytes(fromText.jobFolder() / "2.DRW"));
    EXPECT_EQ(fromBinary.count("selShowMessage \"Converted: 1 LINE. Passed over: none.\""), 1);
}

INSTANTIATE_TEST_SUITE_P(Codes, BinaryCodeWidth, ::testing::Values(false, true),
                         [](const auto& tested) { return tested.param ? "twoBytes" : "oneByte"; });

// A large binary file read through the reader's blocks: every line comes,
// in order, across the buffers' ends.
TEST(BinaryDxfReading, AFileLargerThanTheReadersBlocksReadsWhole) {
    BinaryWriter w(true);
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    w.string(0, "SECTION").string(2, "ENTITIES");
    for (int i = 0; i < 40000; ++i) {
        w.string(0, "POINT")
            .real(10, i + 0.5)
            .string(8, std::string(static_cast<std::size_t>(i % 97), 'L'));
        text += "0\nPOINT\n10\n" + std::to_string(i) + ".5\n8\n" +
                std::string(static_cast<std::size_t>(i % 97), 'L') + "\n";
    }
    const testing_support::TempRoot temp;
    testing_support::putFile(temp.root / "B.DXF", w.bytes);
    DxfReader reader;
    reader.open(temp.root / "B.DXF");
    EXPECT_EQ(allLines(reader), text);
}

// Writers differ on the width of codes 280 to 299: here 280 and 281 take two
// bytes and 290 one, and the pairs that follow tell them.
TEST(BinaryDxfReading, SmallIntegersOfEitherWidthReadAsTheirValues) {
    BinaryWriter w(true);
    w.string(0, "SECTION").string(2, "CLASSES").string(0, "CLASS").integer<std::int16_t>(280, 0);
    w.integer<std::int16_t>(281, 1).integer<std::int8_t>(290, 1).string(0, "CLASS");
    w.integer<std::int16_t>(280, 0).string(0, "ENDSEC").string(0, "EOF");
    EXPECT_EQ(binaryDxfAsText(w.bytes), "0\nSECTION\n2\nCLASSES\n0\nCLASS\n280\n0\n281\n1\n"
                                        "290\n1\n0\nCLASS\n280\n0\n0\nENDSEC\n0\nEOF\n");
}

// The binary files of the shared corpus against their text forms: the text
// twin that came with the binary file where there is one, else the text form
// that the outside reader python3-ezdxf writes of it. (The text twin of the
// netDxf sample writes some reals with fewer digits than its binary file
// holds, so one of its symbols differs in the last bit of a real32: the
// outside reader's text form is its check.)
const fs::path corpus = fs::path(QUELMAR_SHARED_DIR) / "dxf-corpus";

struct TwinCase {
    const char* name;
    const char* binary;
    const char* text; // in the corpus; empty: written by python3-ezdxf
    // The outside reader adds the blocks of the layouts to a file that has no
    // BLOCKS section: only the drawing parts are compared.
    bool partsOnly = false;
};

std::map<std::string, std::string> importedFiles(DxfSession& d, const std::string& bytes,
                                                 bool partsOnly) {
    d.import(bytes);
    std::map<std::string, std::string> files;
    for (const fs::path& folder : {d.jobFolder(), d.segmentsFolder()}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".DRW" || (ext == ".SEG" && !partsOnly)) {
                files[entry.path().filename().string()] = fileBytes(entry.path());
            }
        }
    }
    return files;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

class BinaryCorpusTwin : public ::testing::TestWithParam<TwinCase> {};

TEST_P(BinaryCorpusTwin, GivesTheRowsOfItsTextForm) {
    const TwinCase& c = GetParam();
    const fs::path binary = corpus / c.binary;
    if (const auto missing = testing_support::missingSharedMaterial({binary})) {
        GTEST_SKIP() << *missing;
    }
    const testing_support::TempRoot temp;
    fs::path text = corpus / c.text;
    if (std::string(c.text).empty()) {
        text = temp.root / "text.dxf";
        const std::string command = "/usr/bin/python3 -c 'import sys, ezdxf; "
                                    "ezdxf.readfile(sys.argv[1]).saveas(sys.argv[2])' '" +
                                    binary.string() + "' '" + text.string() + "' 2>/dev/null";
        if (std::system(command.c_str()) != 0) {
            GTEST_SKIP()
                << "python3-ezdxf (for /usr/bin/python3) is not installed, or cannot write "
                << c.binary << " as text";
        }
    }
    const std::string binaryBytes = readAll(binary);
    ASSERT_TRUE(isBinaryDxf(binaryBytes));
    DxfSession fromText, fromBinary;
    const auto expected = importedFiles(fromText, readAll(text), c.partsOnly);
    ASSERT_FALSE(expected.empty());
    const auto imported = importedFiles(fromBinary, binaryBytes, c.partsOnly);
    EXPECT_EQ(imported.size(), expected.size());
    for (const auto& [name, bytes] : expected) {
        const auto found = imported.find(name);
        EXPECT_TRUE(found != imported.end() && found->second == bytes) << name << " differs";
    }
    EXPECT_EQ(fromBinary.count("selShowMessage \"The DXF file ended early"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Corpus, BinaryCorpusTwin,
    ::testing::Values(
        TwinCase{"aeR12", "binary/mikedh-trimesh/ae.r12b.dxf", "mikedh-trimesh/ae.r12a.dxf"},
        TwinCase{"aeR2013", "binary/mikedh-trimesh/ae.r2013b.dxf", "mikedh-trimesh/ae.r2013a.dxf"},
        TwinCase{"aeR12Outside", "binary/mikedh-trimesh/ae.r12b.dxf", ""},
        TwinCase{"r12", "binary/mozman-ezdxf/bin_dxf_r12.dxf", ""},
        TwinCase{"r2000", "binary/mozman-ezdxf/bin_dxf_r2000.dxf", ""},
        TwinCase{"sampleOutside", "binary/haplokuon-netDxf/sample_binary.dxf", ""},
        TwinCase{"diamond", "binary/ixmilia-dxf/diamond-bin.dxf", "", true}),
    [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
} // namespace quelmar
