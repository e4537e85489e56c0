// The DXF export: each entity class as the DXF entity that stands for it,
// with its layer, line type and colour; what is left out; the tables of line
// types and layers; the header's extents; the symbols as blocks, read from
// their symbol files; and the file written whole or not at all.

#include "commands/dxf_export/dxf_export.h"
#include "commands/dxf_export/dxf_export_run.h"
#include "library/drawing_files.h"
#include "state/entity_rows.h"
#include "state/stored_text.h"
#include "tests/support/any_entity.h"
#include "tests/support/dxf_groups.h"
#include "tests/support/failure_of.h"
#include "tests/unit/dxf_test_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using testing_support::AnyEntity;
using testing_support::circleEntity;
using testing_support::DxfEntity;
using testing_support::dxfHeaderValue;
using testing_support::dxfSection;
using testing_support::DxfSession;
using testing_support::failureOf;
using testing_support::fileBytes;
using testing_support::putFile;
using testing_support::TextEntity;
using testing_support::writeEntity;

// Largest difference allowed between a number read back from the DXF text and the one expected.
// Rows hold real32 values, whose steps near 200 are about 0.000015, so rounding stays well below
// this.
constexpr double closeEnough = 1e-4;

// Holds a drawing in memory whose entities start at row 10. A test appends rows or writes them at
// fixed places, exports the drawing as text and looks at the groups of one section. A test that
// writes rows directly must set entityCount itself, since rows at or beyond it are not exported.
class DxfExportTest : public ::testing::Test {
protected:
    CommonBlock& block() { return d.block; }
    EntityTable& table() { return d.block.entities; }
    // Appends rows at entityCount.
    void add(const std::function<int(EntityTable&, int)>& write) {
        // The callback writes at the current entityCount and returns how many rows it took, and
        // the count moves on by that much. A wrong return value would cut the entity short or
        // leave foreign rows inside the drawing. The sum is an int, hence the cast back to int16.
        block().entityCount =
            static_cast<int16>(block().entityCount + write(table(), block().entityCount));
    }
    void addLine(const LineEntity& line) {
        add([&](EntityTable& rows, int row) {
            writeLine(rows, row, line);
            return 1;
        });
    }
    std::string exported() {
        // The export fills the summary through a reference. Clearing it first makes the counts a
        // test reads those of the latest export alone, even when a test exports more than once.
        summary = DxfExportSummary{};
        return dxfOfDrawing(block(), d.temp.root, summary);
    }
    std::vector<DxfEntity> entities() { return dxfSection(exported(), "ENTITIES"); }

    DxfSession d;
    DxfExportSummary summary;
};

// The fifth value, 0 here, is the place where a dimension line carries its arrow code.
Attributes lineStyle(int level, int lineType, int pen) {
    return {entityClass::line, level, lineType, pen, 0, 1};
}

// A text of class 8 (or the text rows of a dimension) as the import lays it out.
StoredText storedText(Point start, double degrees, double width, double height, double slant,
                      const std::string& characters) {
    // The base line runs from the start in the text's direction, one width per character. Twelve
    // characters of width 2.5 at 30 degrees from (100, 200) are 30 long and end near (125.98,
    // 215). An empty string would put the end on the start.
    const double r = degrees * M_PI / 180, n = static_cast<double>(characters.size());
    const Point end{static_cast<real32>(start.x + n * width * std::cos(r)),
                    static_cast<real32>(start.y + n * width * std::sin(r))};
    // The step from the base line to the top line: the height at right angles to the text, plus
    // slant times the height along it. At 30 degrees with height 3.5 and slant 0.25 it is about
    // (-0.99, 3.47), and with slant 0 it is purely perpendicular.
    const double ux = height * (std::cos(r) * slant - std::sin(r));
    const double uy = height * (std::cos(r) + std::sin(r) * slant);
    // Both ends are moved by the same step, so the top line stays parallel to the base line and as
    // long.
    auto up = [&](Point p) {
        return Point{static_cast<real32>(p.x + ux), static_cast<real32>(p.y + uy)};
    };
    // The order matters: base line start and end, then the top line's start and end, then the two
    // sizes.
    return {
        start,     end, up(start), up(end), static_cast<real32>(width), static_cast<real32>(height),
        characters};
}

// One set of rows and what the export must make of it. The types cover all the entities written,
// in their order, while the texts, numbers and absent groups are looked up in the first entity
// only.
struct ExportCase {
    const char* name;
    std::vector<AnyEntity> rows;    // written one after the other from row 10
    std::vector<std::string> types; // of the entities written
    // Group code and exact string, for values whose written form matters, such as "3" for a colour
    // or "1.5" for a coordinate.
    std::vector<std::pair<int, std::string>> texts;
    // Group code and value, compared as numbers within closeEnough, for values that come out of a
    // calculation.
    std::vector<std::pair<int, double>> numbers;
    // Group codes the first entity must not have, such as 6 where the line type is left to the
    // layer.
    std::vector<int> absent;
};

// GoogleTest finds this by its name and uses it to print the parameter, so a failure shows the
// case's name and not a dump of its members.
void PrintTo(const ExportCase& c, std::ostream* out) {
    *out << c.name;
}

class DxfEntityExportTest : public DxfExportTest,
                            public ::testing::WithParamInterface<ExportCase> {};

TEST_P(DxfEntityExportTest, WritesTheDxfEntityOfTheClass) {
    const ExportCase& c = GetParam();
    // An entity may take several rows. writeEntity returns how many, and add places the next
    // entity right behind them.
    for (const AnyEntity& entity : c.rows) {
        add([&](EntityTable& rows, int row) { return writeEntity(rows, row, entity); });
    }
    const std::vector<DxfEntity> written = entities();
    std::vector<std::string> types;
    for (const DxfEntity& e : written) {
        types.push_back(e.type);
    }
    // Fatal, because the checks below read the first entity and would mean nothing if the list of
    // types were already wrong.
    ASSERT_EQ(types, c.types);
    // A case that expects no entity is complete here; front() on an empty vector would be
    // undefined.
    if (written.empty()) {
        return;
    }
    const DxfEntity& first = written.front();
    // A group that is missing gives an empty value, which is unequal to any string, so this checks
    // presence as well as content.
    for (const auto& [code, value] : c.texts) {
        EXPECT_EQ(first.value(code), value) << "group " << code;
    }
    for (const auto& [code, value] : c.numbers) {
        EXPECT_NEAR(first.number(code), value, closeEnough) << "group " << code;
    }
    for (const int code : c.absent) {
        EXPECT_FALSE(first.value(code)) << "group " << code;
    }
}

// The start point is passed twice, as the arc's own start and again as the last member. An arc
// takes two rows, which the tests that place arcs by row number rely on.
ArcEntity arcOf(int cls, Point start, Point end, AngleWord angles, Point centre) {
    return {{cls, 1, 1, 1, 0, 2}, start, end, angles, centre, start};
}

// Its length counts: at a width of 2.5 the base line is 30 long, the distance the text case
// expects between groups 10, 20 and groups 11, 21.
const std::string twelveCharacters = "QUELMAR TEXT";

INSTANTIATE_TEST_SUITE_P(
    Classes, DxfEntityExportTest,
    ::testing::Values(
        ExportCase{"lineWithStyle",
                   {LineEntity{lineStyle(3, 4, 2), {1.5f, 2.25f}, {300, 400.125f}}},
                   {"LINE"},
                   {{8, "3"},
                    {6, "DASHED"},
                    {62, "3"}, // pen 2, green
                    {10, "1.5"},
                    {20, "2.25"},
                    {11, "300"},
                    {21, "400.125"}},
                   {},
                   {}},
        ExportCase{"solidLineTypeIsTheLayers",
                   {LineEntity{lineStyle(15, 1, 8), {0, 0}, {1, 1}}},
                   {"LINE"},
                   {{8, "15"}, {62, "8"}}, // pen 8, grey
                   {},
                   {6}},
        ExportCase{"typeAndPenBeyondEightAreOne",
                   {LineEntity{lineStyle(1, 9, 14), {0, 0}, {1, 1}}},
                   {"LINE"},
                   {{62, "5"}}, // pen 1, blue
                   {},
                   {6}},
        ExportCase{"circle",
                   {circleEntity({entityClass::circle, 2, 6, 3, 0, 2}, {100, 50}, 10)},
                   {"CIRCLE"},
                   {{8, "2"}, {6, "CENTER"}, {62, "4"}}, // pen 3, cyan
                   {{10, 100}, {20, 50}, {40, 10}},
                   {50, 51}},
        ExportCase{"arcFromItsPoints",
                   {arcOf(entityClass::arc, {25, 20}, {20, 25}, {0, 90}, {20, 20})},
                   {"ARC"},
                   {},
                   {{10, 20}, {20, 20}, {40, 5}, {50, 0}, {51, 90}},
                   {}},
        // The end point lies at 0 degrees; the word holds it as 360.
        ExportCase{"arcEndingAtAFullTurn",
                   {arcOf(entityClass::arc, {20, 15}, {25, 20}, {270, 360}, {20, 20})},
                   {"ARC"},
                   {},
                   {{50, 270}, {51, 360}},
                   {}},
        ExportCase{"arcOfClassThree",
                   {arcOf(entityClass::arc3, {20, 25}, {15, 20}, {90, 180}, {20, 20})},
                   {"ARC"},
                   {},
                   {{50, 90}, {51, 180}},
                   {}},
        // Rotated by 30 degrees, leaning by a slant of 0.25: the width factor is the
        // width over the height, the oblique angle the slant's with its sign
        // reversed; fitted between the ends of its base line, 12 x 2.5 long.
        ExportCase{"text",
                   {TextEntity{{entityClass::text, 5, 1, 2, 0, 0},
                               storedText({100, 200}, 30, 2.5, 3.5, 0.25, twelveCharacters),
                               3}},
                   {"TEXT"},
                   {{8, "5"}, {62, "3"}, {1, twelveCharacters}, {72, "5"}},
                   {{10, 100},
                    {20, 200},
                    {40, 3.5},
                    {41, 2.5 / 3.5},
                    {50, 30},
                    {51, -std::atan(0.25) * 180 / M_PI},
                    {11, 100 + 30 * std::cos(M_PI / 6)},
                    {21, 200 + 30 * std::sin(M_PI / 6)}},
                   {6}},
        ExportCase{"textTurnedBelowTheAxis",
                   {TextEntity{{entityClass::text, 5, 1, 2, 0, 0},
                               storedText({100, 200}, -60, 2.5, 3.5, 0, "AB"),
                               3}},
                   {"TEXT"},
                   {},
                   {{50, 300}, {51, 0}},
                   {}},
        ExportCase{"symbolReference",
                   {SymbolReference{4, 300, {150, 120}, 2, 0.5f, "$7", {140, 110}, {160, 130}}},
                   {"INSERT"},
                   {{8, "4"}, {2, "$7"}},
                   {{10, 150}, {20, 120}, {41, 2}, {42, 0.5}, {50, 30}},
                   {}},
        ExportCase{"dimensionLineAndItsText",
                   {LineEntity{{entityClass::dimensionLine, 2, 3, 4, 1, 4}, {10, 10}, {60, 10}},
                    TextEntity{{entityClass::dimensionLine, 2, 1, 1, 0, 0},
                               storedText({30, 12}, 0, 2.5, 3.5, 0, "50.00"),
                               3}},
                   // The arrows at both ends: two strokes of the open arrow each.
                   {"LINE", "TEXT", "LINE", "LINE", "LINE", "LINE"},
                   {{8, "2"}, {6, "HIDDEN"}, {62, "1"}}, // pen 4, red
                   {{10, 10}, {11, 60}},
                   {}},
        ExportCase{"symbolFromTheSymbolTable",
                   {SymbolFromTable{2, 1, {10, 10}, 1, 1, 0, {0, 0}}},
                   {},
                   {},
                   {},
                   {}}),
    [](const ::testing::TestParamInfo<ExportCase>& tested) {
        // GoogleTest accepts only letters, digits and underscores in these names and wants them
        // unique, so the cases are named accordingly.
        return std::string(tested.param.name);
    });

// The arrows of a dimension from (10, 10) to (60, 10) on level 2, by its
// arrow code: the strokes of the host's symbol at the ends it names, each
// stroke a LINE on the dimension's layer within the symbol's reach of its end.
struct ArrowCase {
    const char* name;
    // The fifth attribute of the dimension line. It settles both the symbol and the ends that
    // carry it: 1 puts two strokes at each end, 12 three at the start only, 23 six at the end
    // only.
    int code;
    int atStart, atEnd; // strokes at D1 and at D2
};

class DxfDimensionArrowTest : public DxfExportTest,
                              public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(DxfDimensionArrowTest, TheArrowsAreTheStrokesOfTheirSymbolAtTheEnds) {
    const Point d1{10, 10}, d2{60, 10};
    // The line is 50 long, far more than the reach allowed to an arrow, so a stroke can be
    // assigned to one end without doubt.
    addLine({{entityClass::dimensionLine, 2, 3, 4, GetParam().code, 1}, d1, d2});
    const std::vector<DxfEntity> written = entities();
    ASSERT_FALSE(written.empty());
    int atStart = 0, atEnd = 0;
    // Entity 0 is the dimension line itself; the arrow strokes follow it.
    for (std::size_t i = 1; i < written.size(); ++i) {
        const DxfEntity& stroke = written[i];
        ASSERT_EQ(stroke.type, "LINE") << i;
        EXPECT_EQ(stroke.value(8), "2") << i;
        const Point from{static_cast<real32>(stroke.number(10)),
                         static_cast<real32>(stroke.number(20))};
        const Point to{static_cast<real32>(stroke.number(11)),
                       static_cast<real32>(stroke.number(21))};
        // Both ends of a stroke must lie less than 6 from the same end of the dimension. A stroke
        // that ran from one arrow to the other, or lay at the middle, would match neither end and
        // be reported.
        auto near = [](Point p, Point end) { return std::hypot(p.x - end.x, p.y - end.y) < 6; };
        if (near(from, d1) && near(to, d1)) {
            ++atStart;
            // Pointing away from D2: no stroke reaches past the tip towards the outside.
            EXPECT_GE(std::min(from.x, to.x), d1.x - 1.5f) << i;
        } else if (near(from, d2) && near(to, d2)) {
            ++atEnd;
            // The mirrored limit for the arrow at D2: no stroke may pass x = 61.5, so an arrow
            // drawn the wrong way round at this end would fail.
            EXPECT_LE(std::max(from.x, to.x), d2.x + 1.5f) << i;
        } else {
            ADD_FAILURE() << "stroke " << i << " lies at neither end";
        }
    }
    EXPECT_EQ(atStart, GetParam().atStart);
    EXPECT_EQ(atEnd, GetParam().atEnd);
    // The strokes count as lines in the summary along with the dimension line: 1 + 0 + 6 = 7 for
    // code 23, and 1 where no arrow is drawn.
    EXPECT_EQ(summary.entities.lines, 1 + atStart + atEnd);
}

// Code 10 stands for a symbol with no strokes to draw: the dimension line must still come out,
// alone.
INSTANTIATE_TEST_SUITE_P(Codes, DxfDimensionArrowTest,
                         ::testing::Values(ArrowCase{"none", 0, 0, 0},
                                           ArrowCase{"openArrowsAtBothEnds", 1, 2, 2},
                                           ArrowCase{"closedArrowAtTheStart", 12, 3, 0},
                                           ArrowCase{"filledArrowAtTheEnd", 23, 0, 6},
                                           ArrowCase{"aSymbolTheHostHasNot", 10, 0, 0}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A dimension within a symbol has no arrows of its own, as the drawing shows it.
TEST_F(DxfExportTest, ASymbolsDimensionHasNoArrows) {
    // Arrow code 1 would give two strokes at each end if this dimension stood in the drawing
    // itself.
    addLine({{entityClass::dimensionLine, 2, 3, 4, 1, 1}, {10, 10}, {60, 10}});
    DxfExportRun run(block(), d.temp.root);
    // A copy of the drawing's rows plays the part of the rows read from a symbol file, so
    // writeDxfEntities can be called directly without one.
    EntityTable symbolRows = block().entities;
    std::string out;
    DxfWriter w(out);
    DxfEntityCounts counts;
    // The rows are handed over as those of symbol $1. The count must be one line; the same
    // dimension written for the drawing would count five, its line and four strokes.
    writeDxfEntities(w, run, symbolRows, firstDrawingRow, block().entityCount, "$1", counts);
    EXPECT_EQ(counts, (DxfEntityCounts{1, 0, 0, 0, 0}));
}

TEST_F(DxfExportTest, HeaderRowsClearedRowsAndUnfinishedEntitiesAreLeftOut) {
    addLine({lineStyle(1, 1, 1), {1, 1}, {2, 2}});
    // A cleared row inside the count, between two lines. The export must step over it and go on to
    // the line behind it.
    table().clearRow(block().entityCount);
    block().entityCount = static_cast<int16>(block().entityCount + 1);
    addLine({lineStyle(1, 1, 1), {3, 3}, {4, 4}});
    // An arc whose second row lies at entityCount.
    writeArc(table(), block().entityCount,
             {{entityClass::arc, 1, 1, 1, 0, 2}, {1, 0}, {0, 1}, {0, 90}, {0, 0}, {1, 0}});
    // The arc needs two rows, but the count moves by one only. The arc then starts at row 13 with
    // its second row at 14, which is entityCount, so it is unfinished and must not be written.
    block().entityCount = static_cast<int16>(block().entityCount + 1);
    const std::vector<DxfEntity> written = entities();
    // Exactly two entities also shows that the rows below 10 gave none.
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].number(10), 1);
    EXPECT_EQ(written[1].number(10), 3);
    EXPECT_EQ(summary.entities, (DxfEntityCounts{2, 0, 0, 0, 0}));
}

TEST_F(DxfExportTest, TheStringOfATextComesBeforeItsPointWithControlCharactersAsBlanks) {
    // The NUL is added as a separate character because a literal would end at it. The string has
    // six characters: A, CR, B, LF, C and NUL.
    const std::string characters = std::string("A\rB\nC") + '\0';
    writeStoredText(table(), 10, {entityClass::text, 5, 1, 1, 0, 0},
                    storedText({10, 10}, 0, 2, 3, 0, characters), 3);
    // The six characters fit with the text in rows 10 to 12, so the count is set by hand to 13.
    block().entityCount = 13;
    const std::vector<DxfEntity> written = entities();
    ASSERT_EQ(written.size(), 1u);
    // Each control character becomes one blank, so the length stays six. In DXF a value takes one
    // line, and a raw CR or LF would shift every group behind it.
    EXPECT_EQ(written[0].value(1), "A B C ");
    const std::vector<int> codes = written[0].codes();
    const auto string = std::find(codes.begin(), codes.end(), 1);
    // If group 1 were missing, its position would be the number of codes and the comparison would
    // fail as well.
    EXPECT_LT(string - codes.begin(), std::find(codes.begin(), codes.end(), 10) - codes.begin());
}

TEST_F(DxfExportTest, EachLevelInUseIsALayerAndOneSwitchedOffIsOff) {
    addLine({lineStyle(7, 1, 1), {0, 0}, {1, 1}});
    addLine({lineStyle(2, 1, 1), {0, 0}, {1, 1}});
    addLine({lineStyle(7, 1, 1), {0, 0}, {1, 1}});
    // Switches off a level that is in use. Its layer must still be in the table, marked as off.
    block().levelOn(7) = 0;
    std::vector<std::pair<std::string, double>> layers;
    for (const DxfEntity& e : dxfSection(exported(), "TABLES")) {
        if (e.type == "LAYER") {
            layers.emplace_back(*e.value(2), e.number(62));
        }
    }
    // Layer 0 is there although no entity uses it. Level 7, used twice and first, gives one layer
    // and comes after level 2, so the order is that of the numbers. A negative colour is DXF's
    // mark for a layer switched off, hence -7.
    const std::vector<std::pair<std::string, double>> expected = {{"0", 7}, {"2", 7}, {"7", -7}};
    EXPECT_EQ(layers, expected);
}

TEST_F(DxfExportTest, TheLineTypeTableHoldsTheNamesTheImportKnowsWithTheirPatterns) {
    std::vector<std::string> names;
    std::vector<double> dashDot;
    for (const DxfEntity& e : dxfSection(exported(), "TABLES")) {
        if (e.type != "LTYPE") {
            continue;
        }
        names.push_back(*e.value(2));
        if (e.value(2) == "DASHDOT") {
            // Group 49 occurs once for each element of the pattern; the loop ends at the first
            // index that has no value.
            for (int i = 0; e.value(49, i); ++i) {
                dashDot.push_back(e.number(49, i));
            }
            // Group 40 is the length of the whole pattern, gaps counted as positive: 6 + 2 + 0 + 2
            // = 10.
            EXPECT_EQ(e.number(40), 10);
        }
    }
    // The order follows the stored line type numbers, starting at 1: type 2 is DOT, 4 is DASHED
    // and 6 is CENTER, as the entity cases above expect. Changing the order here without the other
    // would give entities the wrong pattern.
    EXPECT_EQ(names, (std::vector<std::string>{"CONTINUOUS", "DOT", "HIDDEN", "DASHED", "BORDER",
                                               "CENTER", "DASHDOT", "DIVIDE"}));
    // In a DXF pattern a positive number is a dash, a negative one a gap and 0 a dot.
    EXPECT_EQ(dashDot, (std::vector<double>{6, -2, 0, -2}));
}

TEST_F(DxfExportTest, TheHeaderNamesTheVersionTheUnitsAndExtentsThatTakeInAnArc) {
    // A quarter circle about (100, 100) from 0 to 90 degrees, and three quarters
    // from 270 through 0 and 90 round to 180 degrees.
    writeArc(table(), 10, arcOf(entityClass::arc, {110, 100}, {100, 110}, {0, 90}, {100, 100}));
    // The end angle of 180 is below the start of 270, so the arc goes on through 0. It touches
    // (100, 90), (110, 100), (100, 110) and (90, 100), which makes the extents 90 to 110 both
    // ways.
    writeArc(table(), 12, arcOf(entityClass::arc, {100, 90}, {90, 100}, {270, 180}, {100, 100}));
    // Two arcs of two rows each fill rows 10 to 13.
    block().entityCount = 14;
    const std::string dxf = exported();
    EXPECT_EQ(dxfHeaderValue(dxf, "$ACADVER", 1), "AC1009");
    // In the DXF header, units 4 are millimetres and measurement 1 is metric.
    EXPECT_EQ(dxfHeaderValue(dxf, "$INSUNITS", 70), "4");
    EXPECT_EQ(dxfHeaderValue(dxf, "$MEASUREMENT", 70), "1");
    EXPECT_EQ(dxfHeaderValue(dxf, "$EXTMIN", 10), "90");
    EXPECT_EQ(dxfHeaderValue(dxf, "$EXTMIN", 20), "90");
    EXPECT_EQ(dxfHeaderValue(dxf, "$EXTMAX", 10), "110");
    EXPECT_EQ(dxfHeaderValue(dxf, "$EXTMAX", 20), "110");
    // The limits are those of the sheet, 800 by 570, and do not depend on what is drawn.
    EXPECT_EQ(dxfHeaderValue(dxf, "$LIMMAX", 10), "800");
    EXPECT_EQ(dxfHeaderValue(dxf, "$LIMMAX", 20), "570");
}

TEST_F(DxfExportTest, AnEmptyDrawingHasTheSheetForItsExtents) {
    // With no entity there is nothing to take extents from, so they fall back to the sheet from 0
    // to 800 by 570 and do not come out as an inverted or infinite box.
    const std::string dxf = exported();
    EXPECT_EQ(dxfHeaderValue(dxf, "$EXTMIN", 10), "0");
    EXPECT_EQ(dxfHeaderValue(dxf, "$EXTMAX", 10), "800");
    EXPECT_EQ(dxfHeaderValue(dxf, "$EXTMAX", 20), "570");
    EXPECT_TRUE(dxfSection(dxf, "ENTITIES").empty());
}

// Adds symbol files in the session's data root, where the export looks up the symbols a drawing
// refers to.
class DxfSymbolExportTest : public DxfExportTest {
protected:
    // A symbol file of the rows given, with its base point.
    void writeSymbol(const std::string& name, Point base, const std::vector<EntityRow>& rows) {
        CommonBlock& c = block();
        // The symbol's rows are put into the drawing's own table from row 6900, well above any the
        // tests use. The count is moved to their end only for the writing and then put back, so
        // they lie beyond entityCount and do not appear in the export as drawing entities.
        const int16 saved = c.entityCount;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            table().setRowBytes(static_cast<int>(6900 + i), rows[i]);
        }
        c.symbolName = name;
        // WriteSymbolFile is given the first row, 6900, and entityCount marks where the rows end.
        // The count must be set before the call.
        c.entityCount = static_cast<int16>(6900 + rows.size());
        SymbolFiles files(d.session);
        WriteSymbolFile(d.session, files, 6900, base.x, base.y);
        // Without this the next add would append behind the symbol's rows, and those rows would be
        // exported with the drawing.
        c.entityCount = saved;
    }
    void addReference(const SymbolReference& symbol) {
        // A symbol reference always takes two rows.
        add([&](EntityTable& rows, int row) {
            writeSymbolReference(rows, row, symbol);
            return 2;
        });
    }
};

TEST_F(DxfSymbolExportTest, ReferencedSymbolsAreBlocksInTheOrderOfTheirNumbers) {
    // $1 holds a line and refers to $2; $3 has no file; $4 is not referenced.
    const auto [first, second] = symbolReferenceRows({1, 0, {5, 5}, 1, 1, "$2", {0, 0}, {1, 1}});
    writeSymbol("$1", {10, 20}, {lineRow({lineStyle(6, 1, 1), {10, 20}, {30, 20}}), first, second});
    writeSymbol("$2", {0, 0}, {lineRow({lineStyle(1, 1, 1), {0, 0}, {0, 5}})});
    writeSymbol("$4", {0, 0}, {lineRow({lineStyle(1, 1, 1), {0, 0}, {0, 5}})});
    // $3 is referenced before $1, so an export that wrote blocks in the order of the references
    // would fail the check below.
    addReference({3, 0, {100, 100}, 1, 1, "$3", {90, 90}, {110, 110}});
    addReference({3, 0, {200, 100}, 1, 1, "$1", {190, 90}, {210, 110}});
    const std::string dxf = exported();
    std::vector<std::string> blocks;
    std::vector<std::string> firstBlock;
    int inBlock = 0;
    // BLOCKS is one flat list in which a BLOCK opens each block and an ENDBLK closes it. What lies
    // between the first BLOCK and the second, apart from ENDBLK, is the content of $1.
    for (const DxfEntity& e : dxfSection(dxf, "BLOCKS")) {
        if (e.type == "BLOCK") {
            blocks.push_back(*e.value(2));
            ++inBlock;
        } else if (inBlock == 1 && e.type != "ENDBLK") {
            firstBlock.push_back(e.type);
        }
    }
    // $2 is reached only through $1 and still needs its block. $3 has no file but keeps a block,
    // so that its INSERT refers to something defined. $4 has a file but no reference and is left
    // out.
    EXPECT_EQ(blocks, (std::vector<std::string>{"$1", "$2", "$3"}));
    EXPECT_EQ(firstBlock, (std::vector<std::string>{"LINE", "INSERT"}));
    EXPECT_EQ(summary.blocks, 3);
    EXPECT_EQ(summary.missingSymbols, 1);
    // Only the two references in the drawing itself count; the one inside $1 does not.
    EXPECT_EQ(summary.entities.inserts, 2);
    // Level 6 is used only inside $1: it has its layer too.
    bool layerSix = false;
    for (const DxfEntity& e : dxfSection(dxf, "TABLES")) {
        layerSix = layerSix || (e.type == "LAYER" && e.value(2) == "6");
    }
    EXPECT_TRUE(layerSix);
}

TEST_F(DxfSymbolExportTest, ABlockKeepsTheBaseAndRowsOfItsSymbolFile) {
    writeSymbol("$1", {10, 20}, {lineRow({lineStyle(1, 2, 5), {10, 20}, {30, 20}})});
    addReference({3, 0, {100, 100}, 1, 1, "$1", {90, 90}, {110, 110}});
    const std::vector<DxfEntity> block = dxfSection(exported(), "BLOCKS");
    ASSERT_EQ(block.size(), 3u);
    // The base goes into the BLOCK's own point and the rows keep their coordinates, so the line
    // still ends at x = 30. Subtracting the base from the rows as well would apply it twice when
    // the block is inserted.
    EXPECT_EQ(block[0].number(10), 10);
    EXPECT_EQ(block[0].number(20), 20);
    EXPECT_EQ(block[1].type, "LINE");
    EXPECT_EQ(block[1].value(6), "DOT");
    EXPECT_EQ(block[1].number(11), 30);
    EXPECT_EQ(block[2].type, "ENDBLK");
}

TEST_F(DxfSymbolExportTest, TheExtentsTakeInTheSymbolTurnedAndScaledAtItsInsert) {
    // A line 10 mm to the right of the base, turned by 90 degrees and scaled by 2.
    writeSymbol("$1", {10, 20}, {lineRow({lineStyle(1, 1, 1), {10, 20}, {20, 20}})});
    // A rotation of 900 is 90 degrees. The line's end lies (10, 0) from the base, becomes (20, 0)
    // when scaled and (0, 20) when turned, and so lands on (100, 120).
    addReference({3, 900, {100, 100}, 2, 2, "$1", {99, 99}, {101, 101}});
    const std::string dxf = exported();
    EXPECT_NEAR(std::stod(*dxfHeaderValue(dxf, "$EXTMAX", 20)), 120, closeEnough);
    EXPECT_NEAR(std::stod(*dxfHeaderValue(dxf, "$EXTMIN", 10)), 100, closeEnough);
    // The greatest x is 100 and not 101: the extents come from the symbol's transformed line, not
    // from the box stored with the reference.
    EXPECT_NEAR(std::stod(*dxfHeaderValue(dxf, "$EXTMAX", 10)), 100, closeEnough);
}

TEST_F(DxfSymbolExportTest, ASymbolThatRefersToItselfIsWrittenWithoutThatReference) {
    const auto [first, second] = symbolReferenceRows({1, 0, {5, 5}, 1, 1, "$1", {0, 0}, {1, 1}});
    writeSymbol("$1", {0, 0}, {lineRow({lineStyle(1, 1, 1), {0, 0}, {5, 0}}), first, second});
    addReference({3, 0, {100, 100}, 1, 1, "$1", {90, 90}, {110, 110}});
    std::vector<std::string> types;
    for (const DxfEntity& e : dxfSection(exported(), "BLOCKS")) {
        types.push_back(e.type);
    }
    // The line stays and only the INSERT of $1 within $1 is dropped. A block that inserts itself
    // could never be expanded to an end.
    EXPECT_EQ(types, (std::vector<std::string>{"BLOCK", "LINE", "ENDBLK"}));
}

TEST_F(DxfExportTest, TheFileIsReplacedWholeAndAMissingFolderLeavesNothing) {
    addLine({lineStyle(1, 1, 1), {0, 0}, {1, 1}});
    const fs::path file = d.temp.root / "out.dxf";
    // The older content must be gone completely, not overwritten in part, which the byte
    // comparison below would show.
    putFile(file, "an older file");
    const DxfExportSummary written = exportDxf(block(), d.temp.root, file);
    EXPECT_EQ(fileBytes(file), exported());
    // The size reported by the export is that of the finished file.
    EXPECT_EQ(written.bytes, fs::file_size(file));
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    const fs::path nowhere = d.temp.root / "no folder" / "out.dxf";
    // A missing folder is reported and not created, so the user's mistyped path leaves no trace on
    // the disk.
    EXPECT_EQ(failureOf([&] { exportDxf(block(), d.temp.root, nowhere); }), failure::pathNotFound);
    EXPECT_FALSE(fs::exists(nowhere.parent_path()));
}

// A kind of directory entry the export must refuse to replace, with the function that creates it
// at the target path. The second path is an existing regular file, which only the symbolic link
// uses.
struct TargetCase {
    const char* kind;
    std::function<void(const fs::path& target, const fs::path& elsewhere)> make;
};

class DxfExportTargetTest : public DxfExportTest, public testing::WithParamInterface<TargetCase> {};

// Renaming over the name would turn a device, a FIFO or a socket into a
// regular file, or replace the user's link by one.
TEST_P(DxfExportTargetTest, OnlyARegularFileIsReplaced) {
    addLine({lineStyle(1, 1, 1), {0, 0}, {1, 1}});
    const fs::path target = d.temp.root / "OUT.DXF";
    const fs::path elsewhere = d.temp.root / "elsewhere";
    putFile(elsewhere, "the link's file");
    GetParam().make(target, elsewhere);
    // symlink_status looks at the name itself. status would follow the link and report the regular
    // file behind it, so a link replaced by a file would go unnoticed.
    const fs::file_type before = fs::symlink_status(target).type();
    EXPECT_EQ(failureOf([&] { exportDxf(block(), d.temp.root, target); }), failure::writeProtected);
    EXPECT_EQ(fs::symlink_status(target).type(), before);
    // Refusing the link also means not writing through it.
    EXPECT_EQ(fileBytes(elsewhere), "the link's file");
    // A refused export must leave no half-written file beside the target.
    EXPECT_TRUE(testing_support::temporaryFilesIn(d.temp.root).empty());
}

// The FIFO has no reader, so an export that opened it for writing in the usual way would wait for
// one; the kind of file has to be settled before it is opened.
INSTANTIATE_TEST_SUITE_P(
    Targets, DxfExportTargetTest,
    testing::Values(TargetCase{"fifo", [](const fs::path& file,
                                          const fs::path&) { ::mkfifo(file.c_str(), 0666); }},
                    TargetCase{"folder", [](const fs::path& file,
                                            const fs::path&) { fs::create_directory(file); }},
                    TargetCase{"symbolicLink",
                               [](const fs::path& file, const fs::path& elsewhere) {
                                   // The link points to an existing regular file, so following it
                                   // would make the target look replaceable.
                                   fs::create_symlink(elsewhere, file);
                               }},
                    TargetCase{"socket",
                               [](const fs::path& file, const fs::path&) {
                                   const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                                   // Zeroed, so that the path copied below, at most one byte
                                   // shorter than the field, is followed by a NUL.
                                   sockaddr_un address{};
                                   address.sun_family = AF_UNIX;
                                   file.string().copy(address.sun_path,
                                                      sizeof address.sun_path - 1);
                                   // bind creates the socket's name in the folder, and the name
                                   // remains after the descriptor is closed. A fatal assertion is
                                   // possible here because the lambda returns void.
                                   ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address),
                                                    sizeof address),
                                             0);
                                   ::close(fd);
                               }}),
    [](const auto& named) { return std::string(named.param.kind); });

// The parameter is a path below the data root. Each is refused for its name and place, although it
// is an ordinary file that could be written.
class DxfExportKeptFileTest : public DxfExportTest,
                              public testing::WithParamInterface<const char*> {};

// The export's FILE may name anything; the package's own files are not for it.
TEST_P(DxfExportKeptFileTest, IsNotReplaced) {
    const fs::path kept = d.temp.root / GetParam();
    fs::create_directories(kept.parent_path());
    // The file must exist with known content, so that a refusal can be told from a replacement.
    putFile(kept, "kept");
    EXPECT_EQ(failureOf([&] { exportDxf(block(), d.temp.root, kept); }), failure::writeProtected);
    EXPECT_EQ(fileBytes(kept), "kept");
    // Neither by a path that reaches the data root through a link.
    const fs::path alias = d.temp.root.string() + "-alias";
    // The link stands beside the data root and leads into it. The path then does not begin with
    // the root's own name, so comparing the two as text would miss that the file lies inside.
    fs::create_directory_symlink(d.temp.root, alias);
    EXPECT_EQ(failureOf([&] { exportDxf(block(), d.temp.root, alias / GetParam()); }),
              failure::writeProtected);
    // Removes the link only, not the folder it leads to. It lies outside the data root, so the
    // test takes it away itself.
    fs::remove(alias);
    EXPECT_EQ(fileBytes(kept), "kept");
}

// DIRECT.DAT appears in capitals and in small letters because the match must ignore case. The
// names cover the folders of jobs and segments as well as the data root itself.
INSTANTIATE_TEST_SUITE_P(Kept, DxfExportKeptFileTest,
                         testing::Values("C/QUELMAR/USERS/USER1/JOB1/DIRECT.DAT",
                                         "C/QUELMAR/USERS/USER1/JOB1/direct.dat",
                                         "C/QUELMAR/USERS/USER1/JOB1/IMPORT.LCK",
                                         "C/QUELMAR/SEGMENTS/IMPORT.LCK",
                                         "C/QUELMAR/USERS/USER1/JOB1/2.DRW",
                                         "C/QUELMAR/SEGMENTS/$1.SEG", "C/QUELMAR/user1.log",
                                         "C/QUELMAR/SYSERR1.DAT", "session.state",
                                         "session.state.unreadable", "settings.json",
                                         "C/QUELMAR/USERS/USER1/JOB1/2.DRW.77-0.tmp"));

// Names of the package's files outside the data root, and a DXF file in it,
// are the user's to write.
TEST_F(DxfExportTest, WritesADxfFileInTheDataRootAndAnyNameOutsideIt) {
    addLine({lineStyle(1, 1, 1), {0, 0}, {1, 1}});
    // The stem is that of a kept file, but the extension is DXF, so it may be written.
    const fs::path dxf = d.temp.root / "C" / "QUELMAR" / "DXF" / "DIRECT.DXF";
    fs::create_directories(dxf.parent_path());
    exportDxf(block(), d.temp.root, dxf);
    EXPECT_EQ(fileBytes(dxf), exported());
    const testing_support::TempRoot outside;
    // The same name, DIRECT.DAT, is refused in a job's folder inside the data root. Outside it is
    // accepted, so the refusal depends on the place and the name together.
    exportDxf(block(), d.temp.root, outside.root / "DIRECT.DAT");
    EXPECT_EQ(fileBytes(outside.root / "DIRECT.DAT"), exported());
}

} // namespace
} // namespace quelmar
