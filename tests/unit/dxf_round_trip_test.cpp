// Exporting a drawing and importing the file again with the scale 1 gives
// the same rows: for fixtures with every class the import writes (lines of
// every line type, pen and level, circles, arcs across 0 degrees and to a
// full turn, texts of 40 characters, turned, slanted, fitted and with
// keyword strings, symbol references turned by 30 and -45 degrees and
// scaled, polylines and solids, LWPOLYLINEs with their bulges), ends, centres, angles, characters
// and attributes come back within real32 rounding, and so do the rows and base points of the symbol
// files that the references name.

#include "commands/dxf_export/dxf_export.h"
#include "library/drawing_files.h"
#include "state/drawing_rows.h"
#include "state/entity_rows.h"
#include "state/stored_text.h"
#include "tests/unit/dxf_test_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using testing_support::DxfSession;
using testing_support::fileBytes;

// A few units in the last place of a real32: what the import's double sums
// and products round to.
void expectNear(real32 got, real32 wanted, const std::string& what) {
    const float ulp = std::numeric_limits<float>::epsilon() * std::max(1.0f, std::fabs(wanted));
    EXPECT_NEAR(got, wanted, 8 * ulp) << what;
}

void expectNear(Point got, Point wanted, const std::string& what) {
    expectNear(got.x, wanted.x, what + " x");
    expectNear(got.y, wanted.y, what + " y");
}

// What a row holds, as the reals that may round and the values that must
// come back exactly.
struct EntityValues {
    std::vector<std::pair<std::string, real32>> reals;
    std::vector<std::string> exact;

    void points(std::initializer_list<std::pair<const char*, Point>> named) {
        for (const auto& [name, p] : named) {
            reals.emplace_back(std::string(name) + " x", p.x);
            reals.emplace_back(std::string(name) + " y", p.y);
        }
    }
    void lengths(std::initializer_list<std::pair<const char*, real32>> named) {
        reals.insert(reals.end(), named.begin(), named.end());
    }
};

EntityValues valuesOf(const EntityTable& table, int row, const Attributes& a) {
    EntityValues v;
    switch (a.entityClass) {
    case entityClass::line: {
        const LineEntity line = readLine(table, row);
        v.points({{"from", line.from}, {"to", line.to}});
        break;
    }
    case entityClass::circle:
    case entityClass::arc: {
        const ArcEntity arc = readArc(table, row);
        v.exact = {std::to_string(arc.angles.startDegrees), std::to_string(arc.angles.endDegrees)};
        v.points(
            {{"start", arc.start}, {"end", arc.end}, {"centre", arc.centre}, {"third", arc.third}});
        break;
    }
    case entityClass::text: {
        const StoredText t = readStoredText(table, row, a.byte2, a.size);
        v.exact = {t.characters};
        v.points({{"start", t.start}, {"end", t.end}, {"top", t.topStart}, {"top end", t.topEnd}});
        v.lengths({{"width", t.width}, {"height", t.height}});
        break;
    }
    case entityClass::symbolInsert: {
        const SymbolReference symbol = readSymbolReference(table, row);
        v.exact = {std::to_string(symbol.level), std::to_string(symbol.rotationTenths),
                   symbol.name};
        v.points(
            {{"insertion", symbol.insertion}, {"box", symbol.boxLow}, {"box", symbol.boxHigh}});
        v.lengths({{"x scale", symbol.xScale}, {"y scale", symbol.yScale}});
        break;
    }
    default:
        ADD_FAILURE() << "row " << row << ": class " << a.entityClass
                      << " is none the import writes";
    }
    return v;
}

// Entity by entity, as a scan of the table steps.
void expectSameRows(const EntityTable& got, const EntityTable& wanted, int first, int end) {
    int entities = 0;
    forEachEntityIn(wanted, first, end, [&](int row, const Attributes& a) {
        ++entities;
        const std::string at = "row " + std::to_string(row);
        ASSERT_EQ(decodeAttributes(got.word(row, 1)), a) << at;
        const EntityValues g = valuesOf(got, row, a), w = valuesOf(wanted, row, a);
        EXPECT_EQ(g.exact, w.exact) << at;
        for (std::size_t i = 0; i < w.reals.size(); ++i) {
            expectNear(g.reals[i].second, w.reals[i].second, at + " " + w.reals[i].first);
        }
    });
    EXPECT_GT(entities, 0);
}

// A symbol file's rows as a table of their own.
EntityTable tableOf(const SymbolRows& symbol) {
    EntityTable table(static_cast<int>(symbol.rows.size()));
    for (std::size_t i = 0; i < symbol.rows.size(); ++i) {
        table.setRowBytes(static_cast<int>(i) + 1, symbol.rows[i]);
    }
    return table;
}

struct Classes {
    std::map<int, int> counted;
    void add(const EntityTable& table, int first, int end) {
        forEachEntityIn(table, first, end,
                        [&](int, const Attributes& a) { ++counted[a.entityClass]; });
    }
};

struct RoundTripFixture {
    const char* file;
    std::vector<int> classes; // that its rows and symbols hold, each at least once
};

void PrintTo(const RoundTripFixture& f, std::ostream* out) {
    *out << f.file;
}

class DxfRoundTripTest : public ::testing::TestWithParam<RoundTripFixture> {};

TEST_P(DxfRoundTripTest, ImportingTheExportAtTheScaleOneGivesTheSameRows) {
    DxfSession first;
    first.putDxf("T.DXF", fileBytes(fs::path(QUELMAR_FIXTURE_DIR) / "dxf" / GetParam().file));
    ASSERT_EQ(first.run({"T", "C:\\DXF", "1"}), testing_support::redraw);
    DxfSession second;
    exportDxf(first.block, first.temp.root, second.dxfFolder() / "T.DXF");
    ASSERT_EQ(second.run({"T", "C:\\DXF", "1"}), testing_support::redraw);

    const CommonBlock& wanted = first.block;
    const CommonBlock& got = second.block;
    ASSERT_EQ(got.entityCount, wanted.entityCount);
    for (int row = 1; row < firstDrawingRow; ++row) {
        EXPECT_EQ(got.entities.rowBytes(row), wanted.entities.rowBytes(row))
            << "header row " << row;
    }
    expectSameRows(got.entities, wanted.entities, firstDrawingRow, wanted.entityCount);

    Classes classes;
    classes.add(wanted.entities, firstDrawingRow, wanted.entityCount);
    forEachEntity(wanted, [&](int row, const Attributes& a) {
        if (a.entityClass != entityClass::symbolInsert) {
            return;
        }
        const text name = readSymbolReference(wanted.entities, row).name;
        const auto w = readSymbolFile(first.temp.root, wanted, name);
        const auto g = readSymbolFile(second.temp.root, got, name);
        ASSERT_TRUE(w && g) << name;
        expectNear(g->base, w->base, name + " base point");
        ASSERT_EQ(g->rows.size(), w->rows.size()) << name;
        const EntityTable wantedRows = tableOf(*w);
        expectSameRows(tableOf(*g), wantedRows, 1, wantedRows.rows() + 1);
        classes.add(wantedRows, 1, wantedRows.rows() + 1);
    });
    for (const int cls : GetParam().classes) {
        EXPECT_GT(classes.counted[cls], 0) << "class " << cls;
    }
}

// Every class that the import writes, in the drawing and in its symbols.
const std::vector<int> everyClass = {entityClass::line, entityClass::circle, entityClass::arc,
                                     entityClass::text, entityClass::symbolInsert};

INSTANTIATE_TEST_SUITE_P(
    Fixtures, DxfRoundTripTest,
    ::testing::Values(RoundTripFixture{"entities.dxf", everyClass},
                      RoundTripFixture{"round_trip.dxf", everyClass},
                      RoundTripFixture{"lwpolyline.dxf", {entityClass::line, entityClass::arc}}));

// A dimension goes out as its line, its text and the strokes of its arrows,
// and comes back as a line and a text (class 8) of the same rows and the
// arrows' lines, all on the dimension's level.
TEST(DxfDimensionRoundTripTest, ADimensionComesBackAsALineAndATextOfTheSameRows) {
    DxfSession first;
    EntityTable& rows = first.block.entities;
    writeLine(rows, 10, {{entityClass::line, 1, 1, 1, 0, 1}, {50, 50}, {150, 50}});
    writeLine(rows, 11, {{entityClass::dimensionLine, 2, 4, 3, 1, 4}, {50, 80}, {150, 80}});
    const StoredText value{{90, 82}, {105, 82}, {90, 85.5f}, {105, 85.5f}, 2.5f, 3.5f, "100.00"};
    writeStoredText(rows, 12, {entityClass::dimensionLine, 2, 1, 4, 0, 0}, value, 3);
    first.block.entityCount = 15;
    DxfSession second;
    exportDxf(first.block, first.temp.root, second.dxfFolder() / "T.DXF");
    ASSERT_EQ(second.run({"T", "C:\\DXF", "1"}), testing_support::redraw);
    const EntityTable& got = second.block.entities;
    // The host's open arrow, two strokes, at each end.
    ASSERT_EQ(second.block.entityCount, 19);
    for (int row = 15; row < 19; ++row) {
        const LineEntity stroke = readLine(got, row);
        EXPECT_EQ(stroke.attributes, (Attributes{entityClass::line, 2, 1, 1, 0, 1})) << row;
        const Point tip = row < 17 ? Point{50, 80} : Point{150, 80};
        EXPECT_TRUE(stroke.from == tip || stroke.to == tip) << row;
    }
    EXPECT_EQ(readLine(got, 11),
              (LineEntity{{entityClass::line, 2, 4, 3, 0, 1}, {50, 80}, {150, 80}}));
    const Attributes text = decodeAttributes(got.word(12, 1));
    EXPECT_EQ(text, (Attributes{entityClass::text, 2, 1, 4, 6, 3}));
    const StoredText back = readStoredText(got, 12, text.byte2, text.size);
    EXPECT_EQ(back.characters, value.characters);
    expectNear(back.end, value.end, "end");
    expectNear(back.topEnd, value.topEnd, "top end");
    expectNear(back.width, value.width, "width");
}

} // namespace
} // namespace quelmar
