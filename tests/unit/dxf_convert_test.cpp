// The conversion pass on small DXF texts, with points taken as they stand (no
// shift, scale 1 unless a case says otherwise): the rows of each converter,
// the level, line type and pen from groups 8, 62 and 6, values carried over
// from the previous entity of the same kind, blocks to symbols, the 6945-row
// limit, the LWPOLYLINE with its bulges, leaders and multileaders, and the
// mended cases (single-vertex polyline, long text, polyline without SEQEND,
// angles outside 0..360).

#include "commands/dxf/import_convert.h"
#include "commands/dxf/import_scan.h"
#include "commands/dxf/import_summary.h"
#include "frame/symbol_reference_entities.h"
#include "library/library.h"
#include "state/stored_text.h"
#include "tests/unit/dxf_test_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace quelmar {
namespace {

using testing_support::DxfSession;
using testing_support::entitiesSection;
using testing_support::fileBytes;

// Leaves room for the rounding of sines, cosines and single precision.
constexpr float closeEnough = 1e-4f;

// Reals as the drawing files store them.
std::string mbfBytes(std::initializer_list<float> values) {
    // Each value adds four bytes, so five values make one record of 20 bytes as the symbol and
    // drawing files hold them.
    std::string out;
    for (const float v : values) {
        const Cell cell = floatToMbf(v);
        out.append(cell.begin(), cell.end());
    }
    return out;
}

// Calls the conversion directly and not through the whole import, so a RunFailure reaches the test
// as an exception. The session and the run last for the whole test: a second convert adds its rows
// after those of the first unless the test sets entityCount back to 10.
class DxfConvertTest : public ::testing::Test {
protected:
    void convert(const std::string& dxf, double scale = 1, double originX = 0, double originY = 0) {
        d.putDxf("C.DXF", dxf);
        run.dxfFile = "C:\\DXF\\C.DXF";
        run.drawingName = "C.DXF";
        run.importScale = static_cast<real32>(scale);
        run.scale = scale;
        run.originX = originX;
        run.originY = originY;
        ConvertFile(run);
    }
    void convertEntities(const std::string& groups, double scale = 1) {
        convert(entitiesSection(groups), scale);
    }
    // Entities start in row 10 and entityCount is the next free row, so the difference is the
    // number of rows in use.
    int rowsWritten() const { return d.block.entityCount - 10; }
    // Compares columns 2 to 5, the four reals after the word in column 1; expected must hold at
    // least four values.
    void expectValues(int row, std::vector<real32> expected) const {
        const std::vector<real32> got = d.values(row);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(got[i], expected[i], closeEnough) << "row " << row << " column " << i + 2;
        }
    }
    // In an entity's first row the bytes are 15 * class + level, then 15 * line type + pen, a byte
    // that depends on the class, and the number of rows. A line on level 1 with type 1 and pen 1
    // is therefore 16, 16, 0, 1.
    void expectWord(int row, std::array<int, 4> bytes) const {
        const Cell& w = d.block.entities.word(row, 1);
        EXPECT_EQ((std::array<int, 4>{w[0], w[1], w[2], w[3]}), bytes) << "row " << row;
    }
    // A block known to the conversion as the scan would have found it.
    void knowBlock(const std::string& name) { NoteBlock(run, name); }

    // Must be declared before run, which is built on d.session; members are made in the order of
    // their declaration.
    DxfSession d;
    ImportRun run{d.session};
};

TEST_F(DxfConvertTest, ALineIsOneRowOfItsTwoPointsWhateverTheGroupOrder) {
    // The second x comes before the first one, and the heights in groups 30 and 31 are 9, so a
    // height taken for a coordinate would show in the row.
    convertEntities("0\nLINE\n8\n0\n11\n3\n10\n1\n31\n9\n21\n4\n20\n2\n30\n9\n");
    ASSERT_EQ(rowsWritten(), 1);
    expectWord(10, {15 * 1 + 1, 15 * 1 + 1, 0, 1});
    expectValues(10, {1, 2, 3, 4});
}

TEST_F(DxfConvertTest, PointsAreShiftedAndScaledLengthsOnlyScaled) {
    // (value - 1) * 2 with the origin at (1, 1).
    convert(entitiesSection("0\nLINE\n10\n11\n20\n21\n11\n31\n21\n41\n"
                            "0\nCIRCLE\n10\n11\n20\n21\n40\n5\n"),
            2.0, 1, 1);
    // One row for the line and two for the circle. The radius 5 becomes 10 and not (5 - 1) * 2 =
    // 8, because a length has no origin to be shifted from.
    ASSERT_EQ(rowsWritten(), 3);
    expectValues(10, {20, 40, 60, 80});
    // Centre (20, 40), radius 10.
    expectValues(11, {30, 40, 30, 40});
    // After the centre comes the point opposite the start, at x = 20 - 10. This 10 is a
    // coordinate, although it equals the radius here.
    expectValues(12, {20, 40, 10, 40});
}

struct StyleCase {
    const char* name;
    const char* groups; // of a LINE
    int level, lineType, pen;
};

class DxfStyleGroupTest : public DxfConvertTest, public ::testing::WithParamInterface<StyleCase> {};

// The cases show the rules. A layer from 1 to 15 is the level, and 20, 0 or 1E99 fall back to
// level 1. A layer that is exactly a known colour word in capitals sets the pen. Where groups 8
// and 62 both name a pen, the later one wins.
TEST_P(DxfStyleGroupTest, GivesLevelLineTypeAndPen) {
    convertEntities(std::string("0\nLINE\n") + GetParam().groups);
    ASSERT_EQ(rowsWritten(), 1);
    const Attributes a = d.attributes(10);
    EXPECT_EQ(a.entityClass, entityClass::line);
    EXPECT_EQ(a.level, GetParam().level);
    EXPECT_EQ(a.lineType, GetParam().lineType);
    EXPECT_EQ(a.pen, GetParam().pen);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, DxfStyleGroupTest,
    ::testing::Values(
        StyleCase{"none", "", 1, 1, 1}, StyleCase{"layerNumber", "8\n3\n", 3, 1, 1},
        StyleCase{"layerFifteen", "8\n15\n", 15, 1, 1},
        StyleCase{"layerTwenty", "8\n20\n", 1, 1, 1}, StyleCase{"layerZero", "8\n0\n", 1, 1, 1},
        StyleCase{"layerRed", "8\nRED\n", 1, 1, 4},
        StyleCase{"layerYellow", "8\nYELLOW\n", 1, 1, 6},
        StyleCase{"layerGray", "8\nGRAY\n", 1, 1, 1},
        StyleCase{"layerLowerCaseRed", "8\nred\n", 1, 1, 1},
        StyleCase{"layerRedWithBlank", "8\nRED \n", 1, 1, 1},
        StyleCase{"layerHugeNumber", "8\n1E99\n", 1, 1, 1},
        // A colour number gives the pen of its look: 5 blue is pen 1, 9 grey pen 8.
        StyleCase{"colour", "62\n5\n", 1, 1, 1}, StyleCase{"colourByLayer", "62\n256\n", 1, 1, 1},
        StyleCase{"colourByBlock", "62\n0\n", 1, 1, 1}, StyleCase{"colourNine", "62\n9\n", 1, 1, 8},
        StyleCase{"colourAfterLayerWord", "8\nRED\n62\n2\n", 1, 1, 6},
        // By layer, by block and numbers beyond keep the pen of the layer's name.
        StyleCase{"byLayerKeepsTheLayerWord", "8\nRED\n62\n256\n", 1, 1, 4},
        StyleCase{"byBlockKeepsTheLayerWord", "8\nCYAN\n62\n0\n", 1, 1, 3},
        StyleCase{"colourBeyondKeepsTheLayerWord", "8\nGREEN\n62\n300\n", 1, 1, 2},
        StyleCase{"negativeColourKeepsTheLayerWord", "8\nMAGENTA\n62\n-1\n", 1, 1, 5},
        StyleCase{"layerWordAfterColour", "62\n2\n8\nRED\n", 1, 1, 4},
        StyleCase{"dashed", "6\nDASHED\n", 1, 4, 1}, StyleCase{"divide", "6\nDIVIDE\n", 1, 8, 1},
        StyleCase{"dot", "6\nDOT\n", 1, 2, 1}, StyleCase{"continuous", "6\nCONTINUOUS\n", 1, 1, 1},
        StyleCase{"lowerCaseType", "6\nhidden\n", 1, 1, 1}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(DxfConvertTest, EachEntityStartsWithTheDefaultStyleButKeepsItsKindsPoints) {
    // The second line gives only its end x. The rest, (1, 2) and y = 4, comes from the first line,
    // while level 7 and pen 3 must not carry over.
    convertEntities("0\nLINE\n8\n7\n62\n3\n10\n1\n20\n2\n11\n3\n21\n4\n"
                    "0\nLINE\n11\n9\n");
    ASSERT_EQ(rowsWritten(), 2);
    EXPECT_EQ(d.attributes(11).level, 1);
    EXPECT_EQ(d.attributes(11).pen, 1);
    expectValues(11, {1, 2, 9, 4});
}

TEST_F(DxfConvertTest, ACircleIsTwoRowsWithTheFullTurnAngleWord) {
    convertEntities("0\nCIRCLE\n8\n2\n10\n5\n20\n6\n40\n2\n");
    ASSERT_EQ(rowsWritten(), 2);
    expectWord(10, {15 * 2 + 2, 15 * 1 + 1, 0, 2});
    // A full turn starts and ends at the same point, centre x plus radius, 5 + 2 = 7, so both
    // points of the row are equal.
    expectValues(10, {7, 6, 7, 6});
    // The angle word of a full circle: start 0, end 36 tens of degrees, which is 360.
    expectWord(11, {0, 0, 36, 0});
    expectValues(11, {5, 6, 3, 6});
}

struct ArcCase {
    const char* name;
    const char* angles;
    std::array<int, 4> angleWord;
    double startDegrees, endDegrees; // of the points
};

class DxfArcTest : public DxfConvertTest, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(DxfArcTest, RowsHoldTheEndPointsCentreAndAngleWord) {
    convertEntities(std::string("0\nARC\n10\n100\n20\n200\n40\n10\n") + GetParam().angles);
    ASSERT_EQ(rowsWritten(), 2);
    const double pi = 3.14159265358979;
    // The point at an angle on the circle of radius 10 about (100, 200), worked out independently
    // of the converter.
    auto at = [&](double degrees) {
        return std::vector<real32>{static_cast<real32>(100 + 10 * std::cos(degrees * pi / 180)),
                                   static_cast<real32>(200 + 10 * std::sin(degrees * pi / 180))};
    };
    const auto s = at(GetParam().startDegrees), e = at(GetParam().endDegrees);
    expectWord(10, {15 * 4 + 1, 15 * 1 + 1, 0, 2});
    expectValues(10, {s[0], s[1], e[0], e[1]});
    const Cell& w = d.block.entities.word(11, 1);
    EXPECT_EQ((std::array<int, 4>{w[0], w[1], w[2], w[3]}), GetParam().angleWord);
    // The second row holds the centre and then the start point once more.
    expectValues(11, {100, 200, s[0], s[1]});
}

// The word is rounded to tenths but the points are not: 359.96 is stored as 360.0, yet its point
// is taken at 359.96. Angles outside the circle are brought back by whole turns, so -90 is stored
// as 270, 450 as 90 and -720 as 0.
INSTANTIATE_TEST_SUITE_P(
    Angles, DxfArcTest,
    ::testing::Values(ArcCase{"quarter", "50\n0\n51\n90\n", {0, 0, 9, 0}, 0, 90},
                      ArcCase{"tenths", "50\n12.3\n51\n359.96\n", {1, 23, 36, 0}, 12.3, 359.96},
                      ArcCase{"negativeStart", "50\n-90\n51\n45\n", {27, 0, 4, 50}, -90, 45},
                      ArcCase{"beyondAFullTurn", "50\n450\n51\n-720\n", {9, 0, 0, 0}, 90, 0}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(DxfConvertTest, AnArcWithoutAnglesKeepsThoseOfThePreviousArc) {
    convertEntities("0\nARC\n10\n0\n20\n0\n40\n1\n50\n10\n51\n20\n0\nARC\n10\n5\n");
    // The second arc takes rows 12 and 13, so its angle word lies in row 13.
    ASSERT_EQ(rowsWritten(), 4);
    expectWord(13, {1, 0, 2, 0});
    // The centre moved to (5, 0); the radius 1 and the start angle 10 stayed.
    const double start = 10 * 3.14159265358979 / 180;
    expectValues(
        13, {5, 0, static_cast<real32>(5 + std::cos(start)), static_cast<real32>(std::sin(start))});
}

// The extrusion (0, 0, -1): by the arbitrary axis rule the plane's x axis is
// the drawing's -x and its y axis the drawing's y, so a point (x, y) lands at
// (-x, y) and the direction a degrees at 180 - a.
TEST_F(DxfConvertTest, ATurnedOverCircleHasItsCentreMirrored) {
    convertEntities("0\nCIRCLE\n10\n5\n20\n6\n40\n2\n210\n0\n220\n0\n230\n-1\n");
    ASSERT_EQ(rowsWritten(), 2);
    expectValues(10, {-3, 6, -3, 6});
    expectValues(11, {-5, 6, -7, 6});
}

TEST_F(DxfConvertTest, ATurnedOverArcSweepsFromTheMirrorOfItsEndToThatOfItsStart) {
    // From 0 to 90 degrees about (100, 200): the quarter from (110, 200) to
    // (100, 210) becomes that from (-100, 210) to (-110, 200), 90 to 180.
    convertEntities("0\nARC\n10\n100\n20\n200\n40\n10\n50\n0\n51\n90\n230\n-1\n"
                    "0\nARC\n230\n1\n");
    ASSERT_EQ(rowsWritten(), 4);
    expectValues(10, {-100, 210, -110, 200});
    expectWord(11, {9, 0, 18, 0});
    expectValues(11, {-100, 200, -100, 210});
    // The next arc, not turned over, keeps the file's centre and angles.
    expectValues(12, {110, 200, 100, 210});
    expectWord(13, {0, 0, 9, 0});
}

// The rows expected from the four corners, which the test puts at (1, 1) to (4, 4). A row can thus
// be read as a pair of corner numbers: {2, 2, 4, 4} is the edge from corner 2 to corner 4.
struct EdgeCase {
    const char* keyword;
    std::vector<std::vector<real32>> rows;
};

class DxfFaceTest : public DxfConvertTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(DxfFaceTest, TurnsCornersIntoItsEdges) {
    convertEntities(std::string("0\n") + GetParam().keyword +
                    "\n10\n1\n20\n1\n30\n0\n11\n2\n21\n2\n12\n3\n22\n3\n13\n4\n23\n4\n");
    ASSERT_EQ(rowsWritten(), static_cast<int>(GetParam().rows.size()));
    for (std::size_t i = 0; i < GetParam().rows.size(); ++i) {
        const int row = 10 + static_cast<int>(i);
        expectWord(row, {16, 16, 0, 1});
        expectValues(row, GetParam().rows[i]);
    }
}

// SOLID and TRACE give the same four edges, but in another order and partly in the other
// direction, and a 3DFACE gives just the edges 1 to 2 and 3 to 4. The order of rows is part of
// what is checked.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DxfFaceTest,
    ::testing::Values(EdgeCase{"SOLID", {{1, 1, 2, 2}, {1, 1, 3, 3}, {2, 2, 4, 4}, {3, 3, 4, 4}}},
                      EdgeCase{"TRACE", {{1, 1, 2, 2}, {2, 2, 4, 4}, {4, 4, 3, 3}, {3, 3, 1, 1}}},
                      EdgeCase{"3DFACE", {{1, 1, 2, 2}, {3, 3, 4, 4}}}),
    [](const auto& tested) {
        return tested.param.keyword == std::string("3DFACE") ? std::string("face")
                                                             : std::string(tested.param.keyword);
    });

TEST_F(DxfConvertTest, EachKindOfFaceKeepsItsOwnCorners) {
    convertEntities("0\nSOLID\n10\n1\n20\n1\n11\n2\n21\n2\n12\n3\n22\n3\n13\n4\n23\n4\n"
                    "0\nTRACE\n10\n5\n20\n5\n"
                    "0\nSOLID\n10\n9\n20\n9\n");
    // Four rows for each face: the first solid in 10 to 13, the trace in 14 to 17, the second
    // solid in 18 to 21.
    ASSERT_EQ(rowsWritten(), 12);
    // The trace's other corners were never given: they are (0, 0).
    expectValues(14, {5, 5, 0, 0});
    // The second solid keeps the first solid's corners 2 to 4.
    expectValues(18, {9, 9, 2, 2});
    expectValues(21, {3, 3, 4, 4});
}

// The text rows: base line, top line, then the characters four to a slot.
class DxfTextTest : public DxfConvertTest {
protected:
    // The common start is a text at (1, 2) of height 2. The groups passed in follow it, so a case
    // can add the string, angles and alignment.
    void convertText(const std::string& groups) {
        convertEntities("0\nTEXT\n10\n1\n20\n2\n40\n2\n" + groups);
    }
};

TEST_F(DxfTextTest, TwoLettersMakeThreeRows) {
    convertText("1\nAB\n62\n3\n7\nFANCY\n");
    ASSERT_EQ(rowsWritten(), 3);
    expectWord(10, {15 * 8 + 5, 15 * 1 + 2, 2, 3}); // colour 3, green: pen 2
    expectValues(10, {1, 2, 5, 2});                 // width = height 2, two characters
    EXPECT_EQ(d.block.entities.real(11, 1), -2.0f);
    expectValues(11, {1, 4, 5, 4});
    EXPECT_EQ(d.block.entities.real(12, 1), -2.0f);
}

TEST_F(DxfTextTest, TheCharactersFillTheSlotsFourAtATimeBlankFilled) {
    convertText("1\nAB\n");
    const Cell& slot = d.block.entities.word(12, 2);
    EXPECT_EQ((std::array<int, 4>{slot[0], slot[1], slot[2], slot[3]}),
              (std::array<int, 4>{65, 66, 32, 32}));
}

// The first character row has four slots, 16 characters, because its column 1 is taken; each later
// row has five slots, 20 characters. So 36 characters fill four rows and the 37th needs a fifth.
struct TextLengthCase {
    int length;
    int rows;
};

class DxfTextLengthTest : public DxfTextTest,
                          public ::testing::WithParamInterface<TextLengthCase> {};

TEST_P(DxfTextLengthTest, TakesItsRowsAndCountsItsCharacters) {
    std::string characters;
    for (int i = 0; i < GetParam().length; ++i) {
        characters += static_cast<char>('A' + i % 26);
    }
    convertText("1\n" + characters + "\n");
    // The count is kept in one byte, so whatever follows the 255th character is cut off.
    const int counted = std::min(GetParam().length, 255);
    ASSERT_EQ(rowsWritten(), GetParam().rows);
    const Attributes a = d.attributes(10);
    EXPECT_EQ(a.byte2, counted);
    EXPECT_EQ(a.size, GetParam().rows);
    // Character k (from 0) lies in slot j = k / 4 + 1: row 12 + j / 5, column j % 5 + 1.
    std::string stored;
    // Reads every slot in use, with a part-filled one rounded up. For 17 characters that is five
    // slots, and slot 5 is column 1 of row 13.
    for (int j = 1; j <= (counted + 3) / 4; ++j) {
        stored += d.block.entities.characters(12 + j / 5, j % 5 + 1);
    }
    const auto countedSize = static_cast<std::size_t>(counted);
    EXPECT_EQ(stored.substr(0, countedSize), characters.substr(0, countedSize));
    // The last slot is filled with blanks, so nothing from an earlier text may show behind the
    // string.
    EXPECT_EQ(stored.substr(countedSize), std::string(stored.size() - countedSize, ' '));
    // The base line is as long as the characters counted.
    EXPECT_NEAR(d.values(10)[2], 1 + 2.0f * static_cast<float>(counted), closeEnough);
}

// The lengths stand on both sides of each step: 16 and 17, 36 and 37, 255 and 256. 255 characters
// need 64 slots, the last in row 12 + 64 / 5 = 24, which makes 15 rows.
INSTANTIATE_TEST_SUITE_P(Lengths, DxfTextLengthTest,
                         ::testing::Values(TextLengthCase{1, 3}, TextLengthCase{16, 3},
                                           TextLengthCase{17, 4}, TextLengthCase{36, 4},
                                           TextLengthCase{37, 5}, TextLengthCase{255, 15},
                                           TextLengthCase{256, 15}, TextLengthCase{4000, 15}),
                         [](const auto& tested) {
                             return "length" + std::to_string(tested.param.length);
                         });

// The base line is characters * height / width factor long: 2 * 2 = 4 plain, and 2 * 2 / 0.5 = 8
// for "narrow". The top line is the base line moved by the height at a right angle to it; an
// oblique angle of 45 moves it back by another 2 * tan(45) = 2, from x = 1 to -1.
struct TextShapeCase {
    const char* name;
    const char* groups;
    std::vector<real32> base, top;
};

class DxfTextShapeTest : public DxfTextTest, public ::testing::WithParamInterface<TextShapeCase> {};

// Only alignment 5 with a second point stretches the text, so that the base ends at (11, 2).
// Without that point, or with alignment 1, the width stays that of the characters.
TEST_P(DxfTextShapeTest, PlacesTheBaseAndTopLines) {
    convertText(std::string("1\nAB\n") + GetParam().groups);
    ASSERT_EQ(rowsWritten(), 3);
    expectValues(10, GetParam().base);
    expectValues(11, GetParam().top);
}

// Insertion (1, 2), height 2, two characters.
INSTANTIATE_TEST_SUITE_P(
    Shapes, DxfTextShapeTest,
    ::testing::Values(
        TextShapeCase{"plain", "", {1, 2, 5, 2}, {1, 4, 5, 4}},
        TextShapeCase{"rotated", "50\n90\n", {1, 2, 1, 6}, {-1, 2, -1, 6}},
        TextShapeCase{"oblique", "51\n45\n", {1, 2, 5, 2}, {-1, 4, 3, 4}},
        // The width factor scales the height to a character's width.
        TextShapeCase{"narrow", "41\n0.5\n", {1, 2, 3, 2}, {1, 4, 3, 4}},
        TextShapeCase{"wide", "41\n1.25\n", {1, 2, 6, 2}, {1, 4, 6, 4}},
        TextShapeCase{"factorZeroIsOne", "41\n0\n", {1, 2, 5, 2}, {1, 4, 5, 4}},
        TextShapeCase{"fitted", "72\n5\n11\n11\n21\n2\n", {1, 2, 11, 2}, {1, 4, 11, 4}},
        TextShapeCase{"fitWithoutPoint", "72\n5\n", {1, 2, 5, 2}, {1, 4, 5, 4}},
        // Justified at the alignment point (11, 2): the base line of length 4
        // is centred on it, ends at it, or is moved down by the height's
        // half or whole; bottom is the base line.
        TextShapeCase{"centredOnItsPoint", "72\n1\n11\n11\n21\n2\n", {9, 2, 13, 2}, {9, 4, 13, 4}},
        TextShapeCase{
            "rightEndsAtItsPoint", "72\n2\n11\n11\n21\n2\n", {7, 2, 11, 2}, {7, 4, 11, 4}},
        TextShapeCase{"middleBothWays", "72\n4\n11\n11\n21\n2\n", {9, 1, 13, 1}, {9, 3, 13, 3}},
        TextShapeCase{"topLeft", "73\n3\n11\n11\n21\n2\n", {11, 0, 15, 0}, {11, 2, 15, 2}},
        TextShapeCase{"bottomIsBaseLine", "73\n1\n11\n11\n21\n2\n", {11, 2, 15, 2}, {11, 4, 15, 4}},
        TextShapeCase{"middleRight", "72\n2\n73\n2\n11\n11\n21\n2\n", {7, 1, 11, 1}, {7, 3, 11, 3}},
        // Turned by 30 degrees about the point: the start is 2 back along
        // (cos 30, sin 30), the top 2 along (-sin 30, cos 30).
        TextShapeCase{"centredTurned30",
                      "72\n1\n50\n30\n11\n11\n21\n2\n",
                      {9.2679492f, 1, 12.7320508f, 3},
                      {8.2679492f, 2.7320508f, 11.7320508f, 4.7320508f}},
        TextShapeCase{"centredWithoutPoint", "72\n1\n", {1, 2, 5, 2}, {1, 4, 5, 4}},
        // Aligned from (1, 2) to (9, 2): twice the length, so twice the height.
        TextShapeCase{"alignedScalesHeight", "72\n3\n11\n9\n21\n2\n", {1, 2, 9, 2}, {1, 6, 9, 6}},
        // Fitted from (1, 2) to (4, 6): turned along the points, height kept,
        // the top 2 along (-0.8, 0.6).
        TextShapeCase{"fitTurnsAlongItsPoints",
                      "72\n5\n11\n4\n21\n6\n",
                      {1, 2, 4, 6},
                      {-0.6f, 3.2f, 2.4f, 7.2f}},
        // The extrusion (0, 0, -1): x mirrored, the text runs towards -x.
        TextShapeCase{"turnedOver", "230\n-1\n", {-1, 2, -5, 2}, {-1, 4, -5, 4}},
        TextShapeCase{"turnedOverRight",
                      "72\n2\n11\n11\n21\n2\n230\n-1\n",
                      {-7, 2, -11, 2},
                      {-7, 4, -11, 4}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(DxfTextTest, TrailingBlanksAreNotCountedAndABlankTextWritesNothing) {
    convertText("1\nAB  \n");
    EXPECT_EQ(d.attributes(10).byte2, 2);
    // Takes back the three rows of the first text, which rowsWritten would otherwise count for the
    // blank one.
    d.block.entityCount = 10;
    convertText("1\n    \n");
    EXPECT_EQ(rowsWritten(), 0);
}

TEST_F(DxfTextTest, ATextWithoutStringOrPointKeepsThoseOfThePreviousText) {
    convertEntities("0\nTEXT\n10\n1\n20\n2\n40\n2\n1\nAB\n0\nTEXT\n40\n1\n");
    ASSERT_EQ(rowsWritten(), 6);
    expectWord(13, {15 * 8 + 5, 16, 2, 3});
    // The string and the point are those of the first text but the height is the new 1, so the
    // base runs from 1 to 1 + 2 * 1 = 3.
    expectValues(13, {1, 2, 3, 2});
}

class DxfPolylineTest : public DxfConvertTest {
protected:
    // The extra groups come after the coordinates and still belong to this vertex, since the next
    // group 0 has not come yet.
    static std::string vertex(int x, int y, const std::string& more = "") {
        return "0\nVERTEX\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n" + more;
    }
    // The flags stand before the first vertex, among the polyline's own groups, and its layer 9 is
    // there to show whether it is taken over.
    static std::string square(const std::string& flags) {
        return "0\nPOLYLINE\n8\n9\n66\n1\n" + flags + vertex(0, 0) + vertex(10, 0) +
               vertex(10, 10) + vertex(0, 10) + "0\nSEQEND\n";
    }
};

TEST_F(DxfPolylineTest, AClosedOneGoesBackToItsFirstVertex) {
    convertEntities(square("70\n1\n"));
    ASSERT_EQ(rowsWritten(), 4);
    expectValues(10, {0, 0, 10, 0});
    expectValues(11, {10, 0, 10, 10});
    expectValues(12, {10, 10, 0, 10});
    expectValues(13, {0, 10, 0, 0});
    // The polyline's own layer is passed over.
    EXPECT_EQ(d.attributes(10).level, 1);
}

TEST_F(DxfPolylineTest, AnOpenOneStopsAtItsLastVertex) {
    convertEntities(square(""));
    EXPECT_EQ(rowsWritten(), 3);
    // Empties the drawing so that the second form of an open polyline, with a 0 in group 70, is
    // counted by itself.
    d.block.entityCount = 10;
    convertEntities(square("70\n0\n"));
    EXPECT_EQ(rowsWritten(), 3);
}

TEST_F(DxfPolylineTest, AVertexStyleHoldsForThisAndLaterSegments) {
    convertEntities("0\nPOLYLINE\n70\n1\n" + vertex(0, 0, "8\n2\n") + vertex(1, 0) +
                    vertex(2, 0, "8\n3\n62\n5\n") + vertex(3, 0) + "0\nSEQEND\n");
    ASSERT_EQ(rowsWritten(), 4);
    EXPECT_EQ(d.attributes(10).level, 2);
    EXPECT_EQ(d.attributes(11).level, 3);
    EXPECT_EQ(d.attributes(11).pen, 1); // colour 5, blue
    EXPECT_EQ(d.attributes(13).level, 3);
}

TEST_F(DxfPolylineTest, OneVertexOrNoneWritesNothingAndTheNextEntityIsConverted) {
    const std::string line = "0\nLINE\n10\n1\n20\n2\n11\n3\n21\n4\n";
    // The polylines are closed, so a single vertex could wrongly give a segment from the vertex to
    // itself. A line after each shows that the reading goes on at the right group.
    convertEntities("0\nPOLYLINE\n70\n1\n" + vertex(5, 5) + "0\nSEQEND\n" + line +
                    "0\nPOLYLINE\n70\n1\n0\nSEQEND\n" + line);
    ASSERT_EQ(rowsWritten(), 2);
    expectValues(10, {1, 2, 3, 4});
    expectValues(11, {1, 2, 3, 4});
}

TEST_F(DxfPolylineTest, WithoutSeqendTheNextEntityIsStillConverted) {
    // Here the group 0 of the LINE is what ends the list of vertices. It must be handed on as the
    // start of an entity and not be used up.
    convertEntities("0\nPOLYLINE\n" + vertex(0, 0) + vertex(5, 0) +
                    "0\nLINE\n10\n1\n20\n2\n11\n3\n21\n4\n");
    ASSERT_EQ(rowsWritten(), 2);
    expectValues(10, {0, 0, 5, 0});
    expectValues(11, {1, 2, 3, 4});
}

// A vertex's bulge bends the segment that starts at it, the closing one
// included; the last vertex's bulge of an open polyline bends nothing.
TEST_F(DxfPolylineTest, AVertexBulgeMakesItsSegmentAnArc) {
    // Two half circles about (5, 0) of radius 5: below the chord from (0, 0)
    // to (10, 0), then back above it. Then a quarter circle, tan 22.5
    // degrees, from (20, 0) to (30, 0): about (25, 5), radius 7.07.
    convertEntities("0\nPOLYLINE\n70\n1\n" + vertex(0, 0, "42\n1\n") + vertex(10, 0, "42\n1\n") +
                    "0\nSEQEND\n0\nPOLYLINE\n" + vertex(20, 0, "42\n0.41421356\n") +
                    vertex(30, 0, "42\n1\n") + "0\nSEQEND\n");
    ASSERT_EQ(rowsWritten(), 6);
    EXPECT_EQ(d.attributes(10).entityClass, entityClass::arc);
    expectValues(10, {0, 0, 10, 0});
    expectWord(11, {18, 0, 0, 0});
    expectValues(11, {5, 0, 0, 0});
    expectValues(12, {10, 0, 0, 0});
    expectWord(13, {0, 0, 18, 0});
    expectValues(13, {5, 0, 10, 0});
    expectValues(14, {20, 0, 30, 0});
    expectWord(15, {22, 50, 31, 50});
    expectValues(15, {25, 5, 20, 0});
    EXPECT_NEAR(std::hypot(d.values(15)[2] - 25, d.values(15)[3] - 5), std::sqrt(50.0), 1e-4);
}

// LWPOLYLINE: the vertices among the entity's own groups, a bulge (group 42)
// bending the segment that starts at its vertex into an arc.
struct LwPolylineCase {
    const char* name;
    const char* groups; // after the keyword
    // Each row written: class, then columns 2 to 5; for an arc's second row
    // the angle word's bytes in place of the class.
    std::vector<std::pair<std::vector<int>, std::vector<real32>>> rows;
};

// Lets the test library print the name of a case; without it the bytes of the struct would be
// shown. It must stay in the namespace of the struct to be found.
void PrintTo(const LwPolylineCase& c, std::ostream* out) {
    *out << c.name;
}

class DxfLwPolylineTest : public DxfConvertTest,
                          public ::testing::WithParamInterface<LwPolylineCase> {};

TEST_P(DxfLwPolylineTest, WritesItsSegmentsAsLinesAndItsBulgesAsArcs) {
    convertEntities(std::string("0\nLWPOLYLINE\n") + GetParam().groups);
    const auto& rows = GetParam().rows;
    ASSERT_EQ(rowsWritten(), static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = 10 + static_cast<int>(i);
        const std::vector<int>& word = rows[i].first;
        // A single number is the class of a first row, and four numbers are the angle word of an
        // arc's second row.
        if (word.size() == 1) {
            EXPECT_EQ(d.attributes(row).entityClass, word[0]) << "row " << row;
        } else {
            expectWord(row, {word[0], word[1], word[2], word[3]});
        }
        expectValues(row, rows[i].second);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DxfLwPolylineTest,
    ::testing::Values(
        LwPolylineCase{"open",
                       "90\n3\n70\n0\n10\n0\n20\n0\n10\n10\n20\n0\n10\n10\n20\n5\n",
                       {{{1}, {0, 0, 10, 0}}, {{1}, {10, 0, 10, 5}}}},
        LwPolylineCase{"closedByBitOne",
                       "70\n129\n10\n0\n20\n0\n10\n10\n20\n0\n10\n10\n20\n5\n",
                       {{{1}, {0, 0, 10, 0}}, {{1}, {10, 0, 10, 5}}, {{1}, {10, 5, 0, 0}}}},
        // A bulge of 1 between (0, 0) and (10, 0): the half circle of radius 5
        // about (5, 0), counter-clockwise from 180 to 0 degrees.
        LwPolylineCase{"halfCircle",
                       "10\n0\n20\n0\n42\n1\n10\n10\n20\n0\n",
                       {{{4}, {0, 0, 10, 0}}, {{18, 0, 0, 0}, {5, 0, 0, 0}}}},
        // A negative bulge turns the other way: from (10, 0) round to (0, 0).
        LwPolylineCase{"halfCircleTheOtherWay",
                       "10\n0\n20\n0\n42\n-1\n10\n10\n20\n0\n",
                       {{{4}, {10, 0, 0, 0}}, {{0, 0, 18, 0}, {5, 0, 10, 0}}}},
        // tan(22.5 degrees): a quarter circle about (5, 5) from 225 to 315 degrees.
        LwPolylineCase{"quarterCircle",
                       "10\n0\n20\n0\n42\n0.41421356\n10\n10\n20\n0\n",
                       {{{4}, {0, 0, 10, 0}}, {{22, 50, 31, 50}, {5, 5, 0, 0}}}},
        // The closing segment bends with the last vertex's bulge.
        LwPolylineCase{
            "bulgeOnTheClosingSegment",
            "70\n1\n10\n0\n20\n0\n10\n10\n20\n0\n42\n1\n",
            {{{1}, {0, 0, 10, 0}}, {{4}, {10, 0, 0, 0}}, {{0, 0, 18, 0}, {5, 0, 10, 0}}}},
        // Bent by less than a tenth of a degree, or between equal points: straight.
        LwPolylineCase{
            "nearlyFlat", "10\n0\n20\n0\n42\n0.0001\n10\n10\n20\n0\n", {{{1}, {0, 0, 10, 0}}}},
        LwPolylineCase{"bulgeBetweenEqualPoints",
                       "10\n3\n20\n4\n42\n1\n10\n3\n20\n4\n",
                       {{{1}, {3, 4, 3, 4}}}},
        LwPolylineCase{"oneVertex", "70\n1\n10\n3\n20\n4\n", {}},
        // The half circle below (0, 0)-(10, 0) turned over by the extrusion
        // (0, 0, -1) after the vertices: below (-10, 0)-(0, 0), about (-5, 0).
        LwPolylineCase{"halfCircleTurnedOver",
                       "10\n0\n20\n0\n42\n1\n10\n10\n20\n0\n210\n0\n220\n0\n230\n-1\n",
                       {{{4}, {-10, 0, 0, 0}}, {{18, 0, 0, 0}, {-5, 0, -10, 0}}}},
        // Elevation, thickness and widths are passed over.
        LwPolylineCase{"otherGroups",
                       "38\n5\n39\n2\n43\n1\n10\n0\n20\n0\n40\n1\n41\n2\n10\n0\n20\n7\n",
                       {{{1}, {0, 0, 0, 7}}}}),
    [](const ::testing::TestParamInfo<LwPolylineCase>& tested) {
        return std::string(tested.param.name);
    });

TEST_F(DxfConvertTest, AnLwPolylineTakesLayerColourAndLineTypeAsTheOtherKinds) {
    convertEntities("0\nLWPOLYLINE\n8\n7\n62\n3\n6\nDASHED\n10\n0\n20\n0\n42\n1\n10\n10\n"
                    "20\n0\n10\n20\n20\n0\n");
    ASSERT_EQ(rowsWritten(), 3);
    for (const int row : {10, 12}) {
        const Attributes a = d.attributes(row);
        EXPECT_EQ(a.level, 7);
        EXPECT_EQ(a.pen, 2); // colour 3, green
        EXPECT_EQ(a.lineType, 4);
    }
}

TEST_F(DxfConvertTest, AnInsertOfAKnownBlockIsASymbolReference) {
    knowBlock("DOOR");
    knowBlock("WINDOW");
    convertEntities("0\nINSERT\n8\n7\n62\n5\n2\nWINDOW\n10\n5\n20\n6\n41\n2\n42\n3\n50\n-90\n");
    ASSERT_EQ(rowsWritten(), 2);
    // In an INSERT the second and third bytes are the rotation, -90 stored as 270 in the form of
    // the arc angles, so the colour 5 given here does not appear in the word.
    expectWord(10, {15 * 6 + 7, 27, 0, 2});
    expectValues(10, {5, 6, 2, 3});
    // WINDOW was the second block noted, so its symbol is $2, blank-filled to the four characters
    // of a column. The row goes on with a box of 10 to each side of (5, 6).
    EXPECT_EQ(d.block.entities.characters(11, 1), "$2  ");
    expectValues(11, {-5, -4, 15, 16});
}

TEST_F(DxfConvertTest, ATurnedOverInsertIsMirroredWithItsRotationAndXScale) {
    knowBlock("DOOR");
    // Mirroring x maps the rotation 30 to -30 (330) and the block's x to -x.
    convertEntities("0\nINSERT\n2\nDOOR\n10\n5\n20\n6\n41\n2\n42\n3\n50\n30\n230\n-1\n");
    ASSERT_EQ(rowsWritten(), 2);
    expectWord(10, {15 * 6 + 3, 33, 0, 2});
    expectValues(10, {-5, 6, -2, 3});
    expectValues(11, {-15, -4, 5, 16});
}

TEST_F(DxfConvertTest, AnInsertKeepsItsDefaultsAndThePreviousInsertsNameAndPoint) {
    knowBlock("DOOR");
    convertEntities("0\nINSERT\n2\nDOOR\n10\n5\n20\n6\n50\n123.44\n0\nINSERT\n", 2);
    ASSERT_EQ(rowsWritten(), 4);
    // 123.44 is rounded to 123.4: twelve tens and 34 tenths. No layer is given, and a symbol
    // reference then lands on level 3.
    expectWord(10, {15 * 6 + 3, 12, 34, 2});
    // The second INSERT has no groups at all: its rotation is back at 0 and its factors at 1,
    // while name and point are those of the first.
    expectWord(12, {15 * 6 + 3, 0, 0, 2});
    expectValues(12, {10, 12, 1, 1});
    // The box is 10 drawing units of the scale around the point.
    expectValues(13, {-10, -8, 30, 32});
}

// All 500 rows: every name finds its first row and the symbol of that row,
// names that differ in case or a blank are other names, and no row beyond the
// blocks entered is found.
TEST_F(DxfConvertTest, EveryBlockNameFindsTheFirstRowThatHoldsIt) {
    for (int k = 1; k <= importLimit::blocks; ++k) {
        // Every hundredth block gets a short name, so B1 must be found in row 100 and not by the
        // number in its name.
        knowBlock(k % 100 == 0 ? "B" + std::to_string(k / 100) : "BLOCK" + std::to_string(k));
    }
    std::string_view symbol;
    EXPECT_EQ(FindBlock(run, "BLOCK499", symbol), 499);
    EXPECT_EQ(symbol, "$499");
    EXPECT_EQ(FindBlock(run, "B1", symbol), 100);
    EXPECT_EQ(FindBlock(run, "BLOCK1", symbol), 1);
    EXPECT_EQ(symbol, "$1");
    // These are near misses: other case, a blank behind or before, a mere beginning, nothing, and
    // a number beyond the last block. Each must return 0 and also empty symbol, which still holds
    // "$1" from the search before.
    for (const char* other : {"block1", "BLOCK1 ", " BLOCK1", "BLOCK", "", "BLOCK501"}) {
        EXPECT_EQ(FindBlock(run, other, symbol), 0) << other;
        EXPECT_EQ(symbol, "") << other;
    }
    // A second run starts with no blocks, so SAME lies in rows 1 and 3 and the first of them has
    // to win.
    ImportRun again{d.session};
    for (const char* name : {"SAME", "OTHER", "SAME"}) {
        NoteBlock(again, name);
    }
    EXPECT_EQ(FindBlock(again, "SAME", symbol), 1);
    EXPECT_EQ(symbol, "$1");
}

TEST_F(DxfConvertTest, AnInsertOfAnUnknownBlockWritesNothing) {
    knowBlock("DOOR");
    convertEntities("0\nINSERT\n2\ndoor\n10\n5\n20\n6\n");
    EXPECT_EQ(rowsWritten(), 0);
}

// A dimension's block *D1 as a writer gives it, in world coordinates: the
// dimension line from (0, 0) to (40, 0), one arrow line and the text "40".
const std::string dimensionBlock =
    "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\n*D1\n70\n1\n10\n0\n20\n0\n"
    "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n40\n21\n0\n"
    "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n3\n21\n1\n"
    "0\nTEXT\n8\n0\n10\n18\n20\n1\n40\n2.5\n1\n40\n"
    "0\nENDBLK\n0\nENDSEC\n";

TEST_F(DxfConvertTest, ADimensionIsAReferenceToItsBlockThatDrawsItsLinesAndText) {
    knowBlock("*D1");
    run.blockCounter = 1; // as the scan leaves it for the conversion
    convert(dimensionBlock + entitiesSection("0\nDIMENSION\n8\n4\n2\n*D1\n10\n40\n20\n0\n"
                                             "11\n20\n21\n1\n70\n32\n"));
    ASSERT_EQ(rowsWritten(), 2);
    expectWord(10, {15 * 6 + 4, 0, 0, 2});
    expectValues(10, {0, 0, 1, 1});
    EXPECT_EQ(d.block.entities.characters(11, 1), "$1  ");
    EXPECT_EQ(run.tally.converted[static_cast<std::size_t>(DxfKeyword::dimension)], 1);

    // The symbol file holds the block's two lines and its text; the reference
    // draws them where the file has them.
    SymbolShelf shelf{d.temp.root};
    SymbolReferenceEntities references(d.block, shelf);
    const MappedEntities& mapped = references.of(readSymbolReference(d.block.entities, 10));
    ASSERT_EQ(mapped.entities.size(), 3u);
    const LineEntity dimensionLine = readLine(mapped.rows, mapped.entities[0].row);
    EXPECT_NEAR(dimensionLine.from.x, 0, closeEnough);
    EXPECT_NEAR(dimensionLine.to.x, 40, closeEnough);
    EXPECT_NEAR(dimensionLine.to.y, 0, closeEnough);
    const LineEntity arrow = readLine(mapped.rows, mapped.entities[1].row);
    EXPECT_NEAR(arrow.to.x, 3, closeEnough);
    EXPECT_NEAR(arrow.to.y, 1, closeEnough);
    const Attributes& textAttributes = mapped.entities[2].attributes;
    ASSERT_EQ(textAttributes.entityClass, entityClass::text);
    const StoredText text = readStoredText(mapped.rows, mapped.entities[2].row,
                                           textAttributes.byte2, textAttributes.size);
    EXPECT_EQ(text.characters, "40");
    EXPECT_NEAR(text.start.x, 18, closeEnough);
    EXPECT_NEAR(text.height, 2.5f, closeEnough);
}

// A DIMENSION at group 12 moves its block there; one without a block, or
// naming one the file lacks, writes nothing and is passed over by name.
TEST_F(DxfConvertTest, ADimensionGoesToItsGroupTwelveAndOneWithoutABlockIsPassedOver) {
    knowBlock("*D1");
    convertEntities("0\nDIMENSION\n2\n*D1\n12\n5\n22\n6\n0\nDIMENSION\n10\n1\n"
                    "0\nDIMENSION\n2\n*D9\n");
    ASSERT_EQ(rowsWritten(), 2);
    expectWord(10, {15 * 6 + 3, 0, 0, 2});
    expectValues(10, {5, 6, 1, 1});
    EXPECT_EQ(run.tally.converted[static_cast<std::size_t>(DxfKeyword::dimension)], 1);
    EXPECT_EQ(run.tally.passedOver, (std::map<text, int, std::less<>>{{"DIMENSION", 2}}));
}

// A TEXT's string in the code page that the HEADER gives: UTF-8 from release
// 2007 (AC1021) on, $DWGCODEPAGE before.
struct CodePageCase {
    const char* name;
    std::string header; // the variables between 0 SECTION 2 HEADER and 0 ENDSEC
    std::string characters;
    std::string expected;
};

std::ostream& operator<<(std::ostream& out, const CodePageCase& c) {
    return out << c.name;
}

class DxfTextCodePageTest : public DxfConvertTest,
                            public ::testing::WithParamInterface<CodePageCase> {};

TEST_P(DxfTextCodePageTest, ATextComesInInTheSystemsCharacters) {
    const CodePageCase& c = GetParam();
    convert("0\nSECTION\n2\nHEADER\n" + c.header + "0\nENDSEC\n" +
            entitiesSection("0\nTEXT\n10\n1\n20\n2\n40\n2\n1\n" + c.characters + "\n"));
    ASSERT_EQ(rowsWritten(), 3);
    const Attributes a = d.attributes(10);
    EXPECT_EQ(readStoredText(d.block.entities, 10, a.byte2, a.size).characters, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, DxfTextCodePageTest,
    ::testing::Values(
        CodePageCase{"utf8From2007", "9\n$ACADVER\n1\nAC1021\n9\n$DWGCODEPAGE\n3\nANSI_1252\n",
                     "B\xC3\xA4r \xE2\x82\xAC", "B\xE4r ?"},
        CodePageCase{"codePageBefore2007",
                     "9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_1252\n", "B\xE4r \x80",
                     "B\xE4r ?"},
        CodePageCase{"cyrillicCodePage", "9\n$DWGCODEPAGE\n3\nANSI_1251\n", "\xE0\xB0", "?\xF8"},
        CodePageCase{"noCodePage", "9\n$ACADVER\n1\nAC1009\n", "B\xE4r", "B\xE4r"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(DxfConvertTest, ABlockBecomesASymbolFileAndLeavesNoRows) {
    convert("0\nSECTION\n2\nBLOCKS\n"
            "0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n1\n20\n2\n"
            "0\nLINE\n10\n1\n20\n2\n11\n3\n21\n4\n"
            "0\nCIRCLE\n10\n5\n20\n5\n40\n1\n"
            "0\nENDBLK\n0\nENDSEC\n" +
            entitiesSection("0\nLINE\n10\n7\n20\n8\n11\n9\n21\n10\n"));
    ASSERT_EQ(rowsWritten(), 1);
    expectValues(10, {7, 8, 9, 10});
    EXPECT_EQ(d.block.symbolName, "$1");
    const std::string symbol = fileBytes(d.segmentsFolder() / "$1.SEG");
    // The file has nine records before the rows, and the block has three rows, one for the line
    // and two for the circle: 9 + 3 = 12 records of 20 bytes.
    ASSERT_EQ(symbol.size(), 20u * 12);
    // Record 1: the base point (1, 2), bx - 10, by + 10, and N = 3 rows + 9.
    EXPECT_EQ(symbol.substr(0, 20), mbfBytes({1, 2, -9, 12, 12}));
    // Skips nine records and three bytes to the fourth byte of the word, the number of rows, which
    // is 1 for a line.
    EXPECT_EQ(symbol[20 * 9 + 3], static_cast<char>(1)); // record 10 is the line's row
    EXPECT_TRUE(d.prompts().size() >= 2);
    EXPECT_EQ(d.prompts()[1], "Making SYMBOL $1");
}

TEST_F(DxfConvertTest, BlocksAreNumberedByTheirNamesAndANamelessBlockWritesNoSymbol) {
    // An old symbol name is set beforehand: if the nameless block were saved under it, $7.SEG
    // would appear.
    d.block.symbolName = "$7";
    convert("0\nSECTION\n2\nBLOCKS\n"
            "0\nBLOCK\n8\n0\n70\n0\n0\nLINE\n10\n1\n20\n1\n11\n2\n21\n2\n0\nENDBLK\n"
            "0\nBLOCK\n2\nSECOND\n2\nAGAIN\n0\nLINE\n10\n1\n20\n1\n11\n2\n21\n2\n0\nENDBLK\n"
            "0\nBLOCK\n2\nTHIRD\n0\nENDBLK\n0\nENDSEC\n");
    EXPECT_TRUE(std::filesystem::exists(d.segmentsFolder() / "$1.SEG"));
    EXPECT_TRUE(std::filesystem::exists(d.segmentsFolder() / "$2.SEG"));
    EXPECT_FALSE(std::filesystem::exists(d.segmentsFolder() / "$3.SEG"));
    EXPECT_FALSE(std::filesystem::exists(d.segmentsFolder() / "$7.SEG"));
    // THIRD has no entities, so its symbol is the nine leading records alone. It is $2 because the
    // nameless block used up no number and the second name of SECOND did not either.
    EXPECT_EQ(fileBytes(d.segmentsFolder() / "$2.SEG").size(), 20u * 9);
    // One past the two symbols written.
    EXPECT_EQ(run.blockCounter, 3);
}

TEST_F(DxfConvertTest, ABlockWithoutEndblkEndsWithItsSection) {
    convert("0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n0\nLINE\n10\n1\n20\n1\n11\n2\n21\n2\n"
            "0\nENDSEC\n" +
            entitiesSection("0\nLINE\n10\n7\n20\n8\n11\n9\n21\n10\n"));
    ASSERT_EQ(rowsWritten(), 1);
    expectValues(10, {7, 8, 9, 10});
    // Nine leading records and the block's one line. The line of the ENTITIES section must not
    // have gone into the symbol.
    EXPECT_EQ(fileBytes(d.segmentsFolder() / "$1.SEG").size(), 20u * 10);
}

// A block of 7000 lines fills the table to row 6945: each row beyond it
// overwrites that row with the message, and drawingFull makes the first line
// after the section save the (empty) drawing as a part.
TEST_F(DxfConvertTest, RowsBeyondTheLastOverwriteItInsideABlock) {
    std::string lines;
    for (int i = 0; i < 7000; ++i) {
        // The first x of each line is its number from 0, so a record of the symbol tells which
        // line it came from.
        lines += "0\nLINE\n10\n" + std::to_string(i) + "\n20\n0\n11\n0\n21\n0\n";
    }
    convert("0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nBIG\n" + lines + "0\nENDBLK\n0\nENDSEC\n" +
            entitiesSection("0\nLINE\n10\n1\n20\n2\n11\n3\n21\n4\n"));
    // Rows 10 to 6944 take 6935 lines, and each of the other 65 brings the message once.
    EXPECT_EQ(d.count("selShowMessage \"Drawing to big!!. Rest Ignored.\""), 7000 - 6935);
    // Rows 10 to 6944 are the first 6935 lines; the last line read sits in row 6945.
    const std::string symbol = fileBytes(d.segmentsFolder() / "$1.SEG");
    // The symbol leaves out row 6945, the one overwritten again and again, so it has 6935 rows
    // after the nine leading records.
    ASSERT_EQ(symbol.size(), 20u * (6935 + 9));
    // Its last record is row 6944, the line numbered 6934 from 0.
    EXPECT_EQ(symbol.substr(20 * (6935 + 8) + 4, 4), mbfBytes({6934}));
    // The save as a part moves on to part 2 and leaves ten records in 2.DRW, the count of a
    // drawing without entities. The line that set it off is then converted into row 10 and not
    // lost.
    EXPECT_EQ(run.partNumber, 2);
    EXPECT_EQ(d.block.drawingTitle, "PART 1");
    EXPECT_EQ(fileBytes(d.jobFolder() / "2.DRW").size(), 20u * 10);
    ASSERT_EQ(rowsWritten(), 1);
    expectValues(10, {1, 2, 3, 4});
}

TEST_F(DxfConvertTest, ATextThatWouldPassTheLastRowIsLeftOut) {
    // Two rows below the limit is too little for the text, which needs three, while the line after
    // it still fits into row 6944 and brings the count to 6945.
    d.block.entityCount = 6944;
    const std::string dxf = entitiesSection("0\nTEXT\n1\nAB\n40\n1\n0\nLINE\n");
    // The entities are fed to ConvertEntity by hand, from text in memory, so that the conversion
    // starts with the table nearly full.
    run.file.openText(dxf);
    run.line = {};
    while (run.file.next(run.line)) {
        ConvertEntity(run, keywordOf(run.line));
    }
    EXPECT_EQ(d.count("selShowMessage \"Drawing to big!!. Rest Ignored.\""), 1);
    EXPECT_EQ(d.block.entityCount, 6945);
    EXPECT_EQ(d.attributes(6944).entityClass, entityClass::line);
}

TEST_F(DxfConvertTest, ValuesBeyondTheRealRangeStopTheImportAndNeverBecomeRows) {
    for (const char* groups :
         {"0\nLINE\n10\n1e39\n", "0\nCIRCLE\n40\n-1e39\n", "0\nTEXT\n1\nA\n40\n3e38\n41\n0.1\n"}) {
        // A failure stops the conversion halfway, so each case starts again from an empty drawing.
        d.block.entityCount = 10;
        try {
            convertEntities(groups);
            // Reached only if nothing was thrown; without it a conversion that went through would
            // pass unnoticed.
            ADD_FAILURE() << groups << " converted";
        } catch (const RunFailure& failed) {
            EXPECT_EQ(failed.number, failure::overflow) << groups;
        }
        // The value has to be refused before its row is counted, or the drawing would keep an
        // entity with no usable coordinates.
        EXPECT_EQ(rowsWritten(), 0) << groups;
    }
    d.block.entityCount = 10;
    try {
        // 1e30 can be read as a real, but 1e30 * 1e10 = 1e40 cannot be stored as one, so the range
        // must be checked again after scaling.
        convertEntities("0\nLINE\n10\n1e30\n", 1e10);
        ADD_FAILURE() << "a point beyond the range after scaling converted";
    } catch (const RunFailure& failed) {
        EXPECT_EQ(failed.number, failure::overflow);
    }
}

// A layer named LINE and a hatch pattern named SOLID are values, not
// keywords: only the value of a group code 0 starts an entity.
TEST_F(DxfConvertTest, AKeywordInAValueLineStartsNoConversion) {
    convertEntities("0\nXLINE\n8\nLINE\n10\n1\n20\n2\n11\n3\n21\n4\n"
                    "0\nHATCH\n2\nSOLID\n10\n1\n20\n1\n11\n2\n21\n2\n"
                    "0\nLINE\n8\nTEXT\n10\n5\n20\n6\n11\n7\n21\n8\n");
    ASSERT_EQ(rowsWritten(), 1);
    expectValues(10, {5, 6, 7, 8});
}

struct MtextContentCase {
    const char* name;
    const char* content;
    std::vector<std::string> lines;
};

class MtextLinesTest : public ::testing::TestWithParam<MtextContentCase> {};

TEST_P(MtextLinesTest, TakesOutTheCodesAndSplitsTheParagraphs) {
    EXPECT_EQ(MtextLinesOf(GetParam().content), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Contents, MtextLinesTest,
    ::testing::Values(MtextContentCase{"paragraphs", "AB\\PCD", {"AB", "CD"}},
                      MtextContentCase{"settingsToSemicolon",
                                       "\\A1;\\H2.5;\\W0.8;{\\fArial|b1|i0;X}\\C3;Y",
                                       {"XY"}},
                      MtextContentCase{"switches", "\\LA\\lB\\OC\\oD\\KE\\kF", {"ABCDEF"}},
                      MtextContentCase{"escapedCharacters", "a\\~b\\\\c\\{d\\}", {"a b\\c{d}"}},
                      MtextContentCase{"specials",
                                       "%%c5%%d%%p%%%",
                                       {"\xD8"
                                        "5\xF8\xF1%"}},
                      MtextContentCase{"unicode", "\\U+00B1\\U+00E9\\U+4E2D", {"\xF1\xE9?"}},
                      MtextContentCase{"stacked", "1\\S1^2;", {"11/2"}}),
    [](const auto& param) { return std::string(param.param.name); });

struct MtextPlaceCase {
    const char* name;
    int attachment;
    float firstX, firstY, secondX, secondY; // as ezdxf's explode lays them out
};

class DxfMtextTest : public DxfConvertTest, public ::testing::WithParamInterface<MtextPlaceCase> {};

TEST_P(DxfMtextTest, GivesATextForEachParagraphAtItsAttachmentPoint) {
    convertEntities("0\nMTEXT\n10\n10\n20\n20\n40\n2.5\n71\n" +
                    std::to_string(GetParam().attachment) + "\n1\nABC\\PDE\n");
    ASSERT_EQ(rowsWritten(), 6);
    const StoredText first = readStoredText(d.block.entities, 10, 3, 3);
    const StoredText second = readStoredText(d.block.entities, 13, 2, 3);
    EXPECT_EQ(first.characters.substr(0, 3), "ABC");
    EXPECT_EQ(second.characters.substr(0, 2), "DE");
    EXPECT_NEAR(first.start.x, GetParam().firstX, closeEnough);
    EXPECT_NEAR(first.start.y, GetParam().firstY, closeEnough);
    EXPECT_NEAR(second.start.x, GetParam().secondX, closeEnough);
    EXPECT_NEAR(second.start.y, GetParam().secondY, closeEnough);
    EXPECT_NEAR(first.height, 2.5f, closeEnough);
}

INSTANTIATE_TEST_SUITE_P(Attachments, DxfMtextTest,
                         ::testing::Values(MtextPlaceCase{"topLeft", 1, 10, 17.5f, 10, 13.3325f},
                                           MtextPlaceCase{"middleCentre", 5, 6.25f, 20.83375f, 7.5f,
                                                          16.66625f},
                                           MtextPlaceCase{"bottomRight", 9, 2.5f, 24.1675f, 5, 20}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DxfConvertTest, AnMtextTurnedByItsXAxisRunsAlongIt) {
    convertEntities("0\nMTEXT\n10\n0\n20\n0\n40\n1\n11\n0\n21\n1\n50\n45\n1\nAB\n");
    ASSERT_EQ(rowsWritten(), 3);
    // Top left: the base line one height right of the point, running up.
    expectValues(10, {1, 0, 1, 2});
}

TEST_F(DxfConvertTest, AnAttribIsItsValueAtItsPlaceUnlessInvisible) {
    convertEntities("0\nATTRIB\n10\n1\n20\n2\n40\n2\n2\nTAG\n1\nVAL\n73\n3\n"
                    "0\nATTRIB\n10\n1\n20\n9\n40\n2\n2\nHID\n1\nNOT\n70\n1\n");
    ASSERT_EQ(rowsWritten(), 3);
    // Group 73 is the field's length, no justification: the text starts at its point.
    expectValues(10, {1, 2, 7, 2});
    EXPECT_EQ(readStoredText(d.block.entities, 10, 3, 3).characters.substr(0, 3), "VAL");
}

TEST_F(DxfConvertTest, APointIsALineOfNoLengthThatTheNodeSnapFinds) {
    convertEntities("0\nPOINT\n8\n4\n10\n3\n20\n4\n");
    ASSERT_EQ(rowsWritten(), 1);
    EXPECT_EQ(d.attributes(10).entityClass, entityClass::line);
    EXPECT_EQ(d.attributes(10).level, 4);
    expectValues(10, {3, 4, 3, 4});
    real32 radius = 1, x = 3.5f, y = 4.5f, nodeX = 0, nodeY = 0;
    SnapToNode(d.block.entities, d.block.entityCount, radius, x, y, nodeX, nodeY);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(y, 4.0f);
}

TEST(DxfKeywordTest, TheLeadersAreKeywordsAndLongerLinesAreNot) {
    EXPECT_EQ(keywordOf("LEADER"), DxfKeyword::leader);
    EXPECT_EQ(keywordOf("MULTILEADER"), DxfKeyword::multileader);
    EXPECT_EQ(keywordOf("MULTILEADERS"), DxfKeyword::other);
    EXPECT_EQ(keywordOf("LWPOLYLINE"), DxfKeyword::lwpolyline);
    EXPECT_EQ(keywordOf("MLEADERSTYL"), DxfKeyword::other);
}

struct LeaderCase {
    const char* name;
    std::string groups;
    double scale;
    std::vector<std::array<float, 4>> lines; // in the rows' order
};

class DxfLeaderTest : public DxfConvertTest, public ::testing::WithParamInterface<LeaderCase> {};

TEST_P(DxfLeaderTest, DrawsItsVerticesAndItsArrowheadOfTwoAndAHalfMillimetres) {
    convertEntities("0\nLEADER\n8\n4\n62\n1\n" + GetParam().groups, GetParam().scale);
    ASSERT_EQ(rowsWritten(), static_cast<int>(GetParam().lines.size()));
    for (std::size_t i = 0; i < GetParam().lines.size(); ++i) {
        const int row = 10 + static_cast<int>(i);
        EXPECT_EQ(d.attributes(row).entityClass, entityClass::line);
        EXPECT_EQ(d.attributes(row).level, 4);
        const auto& l = GetParam().lines[i];
        expectValues(row, {l[0], l[1], l[2], l[3]});
    }
}

// The arrowhead's half width is a sixth of its 2.5: 0.41667.
INSTANTIATE_TEST_SUITE_P(
    Leaders, DxfLeaderTest,
    ::testing::Values(
        LeaderCase{"noArrowhead",
                   "71\n0\n10\n0\n20\n0\n10\n10\n20\n0\n10\n10\n20\n5\n",
                   1,
                   {{0, 0, 10, 0}, {10, 0, 10, 5}}},
        LeaderCase{
            "arrowhead",
            "71\n1\n10\n0\n20\n0\n10\n10\n20\n0\n10\n10\n20\n5\n",
            1,
            {{0, 0, 10, 0}, {10, 0, 10, 5}, {0, 0, 2.5f, 0.41667f}, {0, 0, 2.5f, -0.41667f}}},
        LeaderCase{"arrowheadWithoutGroup71KeepsItsSizeAtAnyScale",
                   "10\n0\n20\n0\n10\n10\n20\n0\n",
                   2,
                   {{0, 0, 20, 0}, {0, 0, 2.5f, 0.41667f}, {0, 0, 2.5f, -0.41667f}}},
        // Along (0.6, 0.8): 1.5 and 2 back, 0.41667 times (-0.8, 0.6) aside.
        LeaderCase{"slantedAfterARepeatedVertex",
                   "71\n1\n10\n0\n20\n0\n10\n0\n20\n0\n10\n3\n20\n4\n",
                   1,
                   {{0, 0, 3, 4}, {0, 0, 1.16667f, 2.25f}, {0, 0, 1.83333f, 1.75f}}},
        LeaderCase{"oneVertexDrawsNothing", "71\n1\n10\n3\n20\n4\n", 1, {}}),
    [](const auto& param) { return std::string(param.param.name); });

// A leader of two lines ending at (10, 10), a dogleg of 4 along x, and a
// text of two lines at (14.5, 11), top left, 2 high. The entity's own groups
// (after the context data) come in after: the codes 40, 41 and 10 there are
// the dogleg's, the arrow's and the block's, none of the text's.
std::string multileader(const std::string& entityGroups) {
    return "0\nMULTILEADER\n8\n6\n100\nAcDbMLeader\n300\nCONTEXT_DATA{\n40\n1.0\n10\n14\n20\n10\n"
           "41\n2\n140\n3\n290\n1\n304\nAB\\PC\n12\n14.5\n22\n11\n13\n1\n23\n0\n171\n1\n"
           "302\nLEADER{\n290\n1\n10\n10\n20\n10\n11\n1\n21\n0\n90\n0\n40\n4\n"
           "304\nLEADER_LINE{\n10\n0\n20\n0\n10\n5\n20\n5\n91\n0\n305\n}\n303\n}\n301\n}\n" +
           entityGroups + "41\n9\n42\n3\n10\n1\n20\n1\n";
}

struct MultileaderCase {
    const char* name;
    std::string entityGroups;
    std::vector<std::array<float, 4>> lines;
};

class DxfMultileaderTest : public DxfConvertTest,
                           public ::testing::WithParamInterface<MultileaderCase> {};

TEST_P(DxfMultileaderTest, DrawsItsLeaderLinesAndItsTextAtItsLocation) {
    convertEntities(multileader(GetParam().entityGroups));
    const int lines = static_cast<int>(GetParam().lines.size());
    ASSERT_EQ(rowsWritten(), lines + 6);
    for (int i = 0; i < lines; ++i) {
        EXPECT_EQ(d.attributes(10 + i).entityClass, entityClass::line);
        EXPECT_EQ(d.attributes(10 + i).level, 6);
        const auto& l = GetParam().lines[static_cast<std::size_t>(i)];
        expectValues(10 + i, {l[0], l[1], l[2], l[3]});
    }
    // Top left: the first base line one height below the location, the next
    // 1.667 heights below that.
    const StoredText first = readStoredText(d.block.entities, 10 + lines, 2, 3);
    const StoredText second = readStoredText(d.block.entities, 13 + lines, 1, 3);
    EXPECT_EQ(d.attributes(10 + lines).level, 6);
    EXPECT_EQ(first.characters.substr(0, 2), "AB");
    EXPECT_EQ(second.characters.substr(0, 1), "C");
    EXPECT_NEAR(first.start.x, 14.5f, closeEnough);
    EXPECT_NEAR(first.start.y, 9, closeEnough);
    EXPECT_NEAR(second.start.y, 5.666f, closeEnough);
    EXPECT_NEAR(first.height, 2, closeEnough);
}

INSTANTIATE_TEST_SUITE_P(
    Multileaders, DxfMultileaderTest,
    ::testing::Values(
        MultileaderCase{
            "withDogleg", "170\n1\n291\n1\n", {{0, 0, 5, 5}, {5, 5, 10, 10}, {10, 10, 14, 10}}},
        MultileaderCase{"withoutDogleg", "170\n1\n291\n0\n", {{0, 0, 5, 5}, {5, 5, 10, 10}}},
        MultileaderCase{"invisibleLeader", "170\n0\n291\n1\n", {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DxfConvertTest, BothLeadersShowAsConvertedInTheSummary) {
    convertEntities("0\nLEADER\n10\n0\n20\n0\n10\n1\n20\n1\n" + multileader("") +
                    "0\nMULTILEADER\n8\n1\n");
    EXPECT_EQ(importSummaryLines(run.tally)[0], "Converted: 1 LEADER, 2 MULTILEADER.");
    EXPECT_EQ(importSummaryLines(run.tally)[1], "Passed over: none.");
}

} // namespace
} // namespace quelmar
