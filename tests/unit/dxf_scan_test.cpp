// The first pass and the scale: the extents that LINE, CIRCLE, TEXT, VERTEX,
// LWPOLYLINE, INSERT, DIMENSION, LEADER and MULTILEADER widen, read pair by pair until each code;
// the default sheet; blocks and their boxes; the calculated scale and the reply to its question;
// and how a drawing point follows from them.

#include "tests/unit/dxf_test_session.h"

#include <gtest/gtest.h>

#include <string>

namespace quelmar {
namespace {

using testing_support::DxfSession;
using testing_support::entitiesSection;
using testing_support::frontdk;
using testing_support::redraw;

std::string line(double x1, double y1, double x2, double y2) {
    return "0\nLINE\n10\n" + std::to_string(x1) + "\n20\n" + std::to_string(y1) + "\n11\n" +
           std::to_string(x2) + "\n21\n" + std::to_string(y2) + "\n";
}

std::string block(const std::string& name, const std::string& contents) {
    return "0\nBLOCK\n8\n0\n2\n" + name + "\n70\n0\n10\n0\n20\n0\n" + contents + "0\nENDBLK\n";
}

std::string blocksSection(const std::string& blocks) {
    return "0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n";
}

std::string scaleQuestion(const std::string& shown) {
    return "selInputLine \"Calculated SCALE=" + shown + " Enter new scale if required.\"";
}

class DxfScanTest : public ::testing::Test {
protected:
    bool asked(const std::string& shown) const { return d.count(scaleQuestion(shown)) == 1; }
    DxfSession d;
};

TEST_F(DxfScanTest, TheOnlyLineFromTheOriginFillsTheSheetFromFiftyMillimetres) {
    ASSERT_EQ(d.import(entitiesSection(line(0, 0, 100, 50))), redraw);
    EXPECT_TRUE(asked(" 7.8"));
    ASSERT_EQ(d.block.entityCount, 11);
    EXPECT_EQ(d.attributes(10).entityClass, entityClass::line);
    const std::vector<real32> v = d.values(10);
    EXPECT_NEAR(v[0], 50, 1e-3);
    EXPECT_NEAR(v[1], 50, 1e-3);
    EXPECT_NEAR(v[2], 830, 1e-3);
    EXPECT_NEAR(v[3], 440, 1e-3);
    EXPECT_EQ(d.block.viewMaxX, 100);
    EXPECT_EQ(d.block.viewMaxY, 50);
    EXPECT_FLOAT_EQ(d.block.viewMinX, static_cast<real32>(0 - 50 / 7.8f));
}

TEST_F(DxfScanTest, AFileWithoutExtentsGetsTheDefaultSheet) {
    // An ARC and an XLINE take no part in the extents.
    ASSERT_EQ(d.import(entitiesSection("0\nARC\n10\n5000\n20\n5000\n40\n10\n50\n0\n51\n90\n"
                                       "0\nXLINE\n10\n-7000\n20\n-7000\n")),
              redraw);
    EXPECT_TRUE(asked(" .7"));
    EXPECT_EQ(d.block.viewMaxX, 1100);
    EXPECT_EQ(d.block.viewMaxY, 800);
    EXPECT_FLOAT_EQ(d.block.viewMinX, -50 / 0.7f);
}

// An XLINE on a layer named LINE and a HATCH with the pattern SOLID widen
// nothing: a keyword counts only as the value of a group code 0.
TEST_F(DxfScanTest, AKeywordInAValueLineWidensNothing) {
    ASSERT_EQ(d.import(entitiesSection(line(0, 0, 100, 50) +
                                       "0\nXLINE\n8\nLINE\n10\n9000\n20\n9000\n11\n9000\n"
                                       "21\n9000\n0\nHATCH\n2\nCIRCLE\n10\n-900\n20\n-900\n"
                                       "40\n9000\n")),
              redraw);
    EXPECT_TRUE(asked(" 7.8"));
    EXPECT_EQ(d.block.entityCount, 11);
}

struct ReplyCase {
    const char* name;
    const char* reply;
    real32 scale;
};

class DxfScaleReplyTest : public DxfScanTest, public ::testing::WithParamInterface<ReplyCase> {};

// Extents (0, 0) to (1560, 100): 780 / 1560 = 0.5 is smaller than 560 / 100.
TEST_P(DxfScaleReplyTest, ANonZeroNumberReplacesTheCalculatedScale) {
    ASSERT_EQ(d.import(entitiesSection(line(0, 0, 1560, 100)), GetParam().reply), redraw);
    EXPECT_TRUE(asked(" .5"));
    const real32 s = GetParam().scale;
    EXPECT_FLOAT_EQ(d.block.viewMinX, -50 / s);
    EXPECT_FLOAT_EQ(d.block.viewMinY, -50 / s);
    const std::vector<real32> v = d.values(10);
    EXPECT_NEAR(v[0], 50, 1e-3);
    EXPECT_NEAR(v[2], (1560 + 50 / s) * s, 1e-2);
    EXPECT_NEAR(v[3], (100 + 50 / s) * s, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, DxfScaleReplyTest,
    ::testing::Values(ReplyCase{"kept", "        ", 0.5f}, ReplyCase{"two", "2", 2.0f},
                      ReplyCase{"twoWithBlanks", "  2   ", 2.0f}, ReplyCase{"zero", "0", 0.5f},
                      ReplyCase{"word", "abc", 0.5f}, ReplyCase{"mirrored", "-1", -1.0f}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Every vertex of an LWPOLYLINE widens the extents, and the keyword after it
// is scanned: (0, 0) to (1560, 100) give the scale 0.5 as a LINE would.
TEST_F(DxfScanTest, TheVerticesOfAnLwPolylineWidenTheExtents) {
    ASSERT_EQ(d.import(entitiesSection("0\nLWPOLYLINE\n90\n2\n10\n0\n20\n50\n42\n1\n"
                                       "10\n1560\n20\n100\n" +
                                       line(10, 0, 20, 0))),
              redraw);
    EXPECT_TRUE(asked(" .5"));
    EXPECT_EQ(d.block.viewMaxX, 1560);
    EXPECT_EQ(d.block.viewMaxY, 100);
}

// A LEADER widens by its vertices, a MULTILEADER by the points of its
// context data only: its point (-900, -900) before the context data and its
// block scale (1, 1) after it are no points, nor are the text's direction
// and the dogleg's (13 and 11).
class DxfLeaderScanTest : public DxfScanTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DxfLeaderScanTest, TheVerticesOfTheLeadersWidenTheExtents) {
    ASSERT_EQ(d.import(entitiesSection(GetParam() + line(10, 0, 20, 0))), redraw);
    EXPECT_TRUE(asked(" .5"));
    EXPECT_EQ(d.block.viewMaxX, 1560);
    EXPECT_EQ(d.block.viewMaxY, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Leaders, DxfLeaderScanTest,
    ::testing::Values("0\nLEADER\n71\n1\n10\n0\n20\n50\n10\n1560\n20\n100\n",
                      "0\nMULTILEADER\n10\n-900\n20\n-900\n300\nCONTEXT_DATA{\n10\n0\n20\n50\n"
                      "13\n-5000\n23\n-5000\n12\n1000\n22\n60\n302\nLEADER{\n11\n-3000\n21\n0\n"
                      "304\nLEADER_LINE{\n10\n1560\n20\n100\n305\n}\n303\n}\n301\n}\n10\n1\n20\n"
                      "1\n"));

TEST_F(DxfScanTest, ElevationGroupsBetweenTheCoordinatesArePassedOver) {
    ASSERT_EQ(d.import(entitiesSection("0\nLINE\n10\n0\n20\n0\n30\n9999\n11\n100\n31\n9999\n"
                                       "21\n50\n")),
              redraw);
    EXPECT_TRUE(asked(" 7.8"));
}

// Pairs are read until each code in turn, across the end of the entity: with
// the groups in the order 10, 11, 20, 21 the first LINE's x2 and y2 come from
// the second, which is not scanned itself. Both convert as they are.
TEST_F(DxfScanTest, PairsAreReadUntilEachCodeInTurn) {
    const std::string crossed = "0\nLINE\n10\n1\n11\n3\n20\n2\n21\n4\n"
                                "0\nLINE\n10\n100\n11\n300\n20\n200\n21\n400\n";
    ASSERT_EQ(d.import(entitiesSection(crossed), "1"), redraw);
    EXPECT_EQ(d.block.viewMaxX, 299);
    EXPECT_EQ(d.block.viewMaxY, 398);
    EXPECT_FLOAT_EQ(d.block.viewMinX, -49);
    ASSERT_EQ(d.block.entityCount, 12);
    EXPECT_NEAR(d.values(10)[2], 3 + 49, 1e-4);
    EXPECT_NEAR(d.values(11)[3], 400 + 48, 1e-4);
}

TEST_F(DxfScanTest, ACircleWidensByItsRadiusTextAndVertexByTheirPoint) {
    ASSERT_EQ(d.import(entitiesSection("0\nCIRCLE\n10\n100\n20\n100\n40\n50\n"
                                       "0\nTEXT\n10\n-20\n20\n400\n40\n1\n1\nA\n"
                                       "0\nVERTEX\n10\n700\n20\n30\n")),
              redraw);
    // x from -20 to 700, y from 30 to 400.
    EXPECT_EQ(d.block.viewMaxX, 720);
    EXPECT_EQ(d.block.viewMaxY, 370);
}

TEST_F(DxfScanTest, ATurnedOverEntityWidensByItsMirroredPoints) {
    // The extrusion (0, 0, -1) puts x at -x: the circle spans -150 to -50,
    // the text stands at -300, the polyline's vertices at -20 and -10 and
    // the reference at 100; the line stays from 0 to 10.
    ASSERT_EQ(d.import(entitiesSection(line(0, 0, 10, 0) +
                                       "0\nCIRCLE\n10\n100\n20\n0\n40\n50\n230\n-1\n"
                                       "0\nTEXT\n10\n300\n20\n1\n40\n1\n1\nA\n230\n-1\n"
                                       "0\nLWPOLYLINE\n10\n10\n20\n0\n10\n20\n20\n0\n230\n-1\n"
                                       "0\nINSERT\n2\nNONE\n10\n-100\n20\n0\n230\n-1\n")),
              redraw);
    EXPECT_EQ(d.block.viewMaxX, 400);
    EXPECT_EQ(d.block.dxfMinX, -300);
    EXPECT_EQ(d.block.viewMaxY, 100);
}

// A drawing far from the file's origin gives the rows of the same drawing at
// it: the extents, the shift and the scale stay in double precision, where
// a shift rounded to single precision moved every point by up to 4 units.
TEST_F(DxfScanTest, ADrawingFarFromTheOriginGivesTheRowsOfTheSameDrawingAtIt) {
    auto drawing = [](double shift) {
        return entitiesSection(line(shift + 0.25, 7.5, shift + 1234.5, 600.125) +
                               "0\nCIRCLE\n10\n" + std::to_string(shift + 617.375) +
                               "\n20\n300\n40\n12.5\n");
    };
    ASSERT_EQ(d.import(drawing(0)), redraw);
    const std::vector<real32> line = d.values(10), centre = d.values(12);
    DxfSession far;
    ASSERT_EQ(far.import(drawing(4e7)), redraw);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(far.values(10)[i], line[i], 1e-3) << "column " << i + 2;
        EXPECT_NEAR(far.values(12)[i], centre[i], 1e-3) << "column " << i + 2;
    }
}

TEST_F(DxfScanTest, AnInsertWidensByItsPointAndByItsBlocksOwnBox) {
    ASSERT_EQ(
        d.import(
            blocksSection(block("A", line(0, 0, 10, 10)) + block("B", line(-1000, 0, 0, 500))) +
            entitiesSection(line(0, 0, 100, 100) + "0\nINSERT\n2\nB\n10\n50\n20\n50\n"
                                                   "0\nINSERT\n2\nNONE\n10\n400\n20\n0\n")),
        redraw);
    // B's box as it is, not moved to the insertion point; NONE widens by its point.
    EXPECT_EQ(d.block.viewMaxX, 1400);
    EXPECT_EQ(d.block.viewMaxY, 500);
    // Only the INSERT of B, whose symbol is $2, writes rows.
    ASSERT_EQ(d.block.entityCount, 13);
    EXPECT_EQ(d.block.entities.characters(12, 1), "$2  ");
}

// A dimension's block is in world coordinates: its box, moved by group 12,
// is the dimension's; one naming no block widens nothing.
TEST_F(DxfScanTest, ADimensionWidensByItsBlocksBoxMovedToItsGroupTwelve) {
    ASSERT_EQ(d.import(blocksSection(block("*D1", line(100, 0, 300, 50))) +
                       entitiesSection(line(0, 0, 10, 10) +
                                       "0\nDIMENSION\n2\n*D1\n10\n300\n20\n0\n12\n100\n"
                                       "22\n50\n0\nDIMENSION\n2\nNONE\n12\n5000\n")),
              redraw);
    EXPECT_EQ(d.block.viewMaxX, 400);
    EXPECT_EQ(d.block.viewMaxY, 100);
}

TEST_F(DxfScanTest, TheFirstOfTwoBlocksWithTheSameNameIsFound) {
    ASSERT_EQ(
        d.import(blocksSection(block("S", line(0, 0, 10, 10)) + block("S", line(0, 0, 5000, 10))) +
                 entitiesSection(line(0, 0, 100, 100) + "0\nINSERT\n2\nS\n10\n0\n20\n0\n")),
        redraw);
    EXPECT_EQ(d.block.viewMaxX, 100);
    EXPECT_EQ(d.block.entities.characters(12, 1), "$1  ");
}

// A BLOCK without a name gets no number in either pass, so the named block
// after it is $1 for its INSERT, its box and its symbol file alike.
TEST_F(DxfScanTest, ANamelessBlockKeepsTheNumbersOfTheBlocksAfterIt) {
    ASSERT_EQ(d.import("0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n70\n0\n" + line(0, 0, 9, 9) +
                       "0\nENDBLK\n" + block("B", line(0, 0, 3000, 3000)) + "0\nENDSEC\n" +
                       entitiesSection(line(0, 0, 100, 100) + "0\nINSERT\n2\nB\n10\n0\n20\n0\n")),
              redraw);
    EXPECT_EQ(d.block.viewMaxX, 3000);
    EXPECT_EQ(d.block.entities.characters(12, 1), "$1  ");
    EXPECT_EQ(testing_support::fileBytes(d.segmentsFolder() / "$1.SEG").size(), 20u * 10);
    EXPECT_FALSE(std::filesystem::exists(d.segmentsFolder() / "$2.SEG"));
}

TEST_F(DxfScanTest, EveryBlockShowsItsScanOnThePromptLine) {
    ASSERT_EQ(d.import(blocksSection(block("A", "") + block("B", "")) +
                       entitiesSection(line(0, 0, 1, 1))),
              redraw);
    const std::vector<std::string> p = d.prompts();
    ASSERT_GE(p.size(), 5u);
    EXPECT_EQ(p[0], "Scaning file for Max Min coordinates & Block names.");
    EXPECT_EQ(p[1], "Scaning BLOCK for Max Min coordinates.");
    EXPECT_EQ(p[2], "Scaning file for Max Min coordinates & Block names.");
    EXPECT_EQ(p[3], "Scaning BLOCK for Max Min coordinates.");
    EXPECT_EQ(p[4], "Scaning file for Max Min coordinates & Block names.");
}

std::string manyBlocks(int count) {
    std::string blocks;
    for (int k = 1; k <= count; ++k) {
        blocks += block("B" + std::to_string(k), "");
    }
    return blocksSection(blocks);
}

TEST_F(DxfScanTest, FiveHundredBlocksFitTheTables) {
    ASSERT_EQ(d.import(manyBlocks(500) +
                       entitiesSection(line(0, 0, 1, 1) + "0\nINSERT\n2\nUNKNOWN\n10\n0\n20\n0\n" +
                                       "0\nINSERT\n2\nB500\n10\n0\n20\n0\n")),
              redraw);
    EXPECT_EQ(d.block.entities.characters(12, 1), "$500");
}

TEST_F(DxfScanTest, MoreThanFiveHundredBlocksEndInTheConversionError) {
    EXPECT_EQ(d.import(manyBlocks(501) + entitiesSection(line(0, 0, 1, 1))), frontdk);
    EXPECT_EQ(d.prompts().back(), "Convertion error. System Stopped. Please note error. 9");
    EXPECT_EQ(d.keyboard.waits, 1);
}

TEST_F(DxfScanTest, AnEntityCutOffByTheEndOfTheFileWidensNothing) {
    ASSERT_EQ(d.import("0\nSECTION\n2\nENTITIES\n" + line(0, 0, 100, 50) + "0\nLINE\n10\n5000\n"),
              redraw);
    EXPECT_TRUE(asked(" 7.8"));
    // The conversion still writes the cut-off line, with the values it kept.
    EXPECT_EQ(d.block.entityCount, 12);
}

TEST_F(DxfScanTest, AFileWithoutBlocksAndEntitiesIsScannedAsEmpty) {
    EXPECT_EQ(d.import(line(0, 0, 100, 50)), frontdk);
    EXPECT_TRUE(asked(" .7"));
    EXPECT_EQ(d.prompts().back(), "Nothing found to convert. Press any key");
}

} // namespace
} // namespace quelmar
