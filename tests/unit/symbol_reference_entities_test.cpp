// The entities that a symbol reference stands for: its symbol file's entities
// carried to the reference's point, angle and scales, nested references
// opened, a reference back into itself drawn once, levels switched off left
// out, a symbol without a readable file as the reference's box; and the shelf
// that reads each file once while it does not change.

#include "frame/symbol_reference_entities.h"
#include "library/drawing_files.h"
#include "state/entity_rows.h"
#include "tests/support/forty_units_block.h"
#include "tests/support/symbol_file.h"
#include "tests/support/temp_root.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace quelmar {
namespace {

using testing_support::TempRoot;

Attributes lineOn(int level) {
    return {entityClass::line, level, 1, 2, 0, 1};
}

struct Segment {
    Point from, to;
};

std::ostream& operator<<(std::ostream& out, const Segment& s) {
    return out << "(" << s.from.x << ", " << s.from.y << ")-(" << s.to.x << ", " << s.to.y << ")";
}

class SymbolReferenceEntitiesTest : public testing::Test {
protected:
    SymbolReferenceEntitiesTest() {
        c.levelOn(4) = 0;
        std::filesystem::create_directories(temp.root / "C" / "QUELMAR" / "SEGMENTS");
    }

    void putSymbol(const std::string& name, Point base, const std::vector<EntityRow>& rows) {
        testing_support::putSymbolFile(temp.root, c, name, base, rows);
    }

    static std::vector<EntityRow> referenceRows(const SymbolReference& r) {
        const auto rows = symbolReferenceRows(r);
        return {rows[0], rows[1]};
    }

    // The lines among the entities, as segments.
    std::vector<Segment> linesOf(const SymbolReference& reference) {
        SymbolReferenceEntities references(c, shelf);
        const MappedEntities& mapped = references.of(reference);
        std::vector<Segment> lines;
        for (const MappedEntity& e : mapped.entities) {
            if (e.attributes.entityClass == entityClass::line) {
                const LineEntity line = readLine(mapped.rows, e.row);
                lines.push_back({line.from, line.to});
            }
        }
        return lines;
    }

    static void expectSegments(const std::vector<Segment>& got, const std::vector<Segment>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].from.x, want[i].from.x, 1e-3) << "line " << i << " " << got[i];
            EXPECT_NEAR(got[i].from.y, want[i].from.y, 1e-3) << "line " << i << " " << got[i];
            EXPECT_NEAR(got[i].to.x, want[i].to.x, 1e-3) << "line " << i << " " << got[i];
            EXPECT_NEAR(got[i].to.y, want[i].to.y, 1e-3) << "line " << i << " " << got[i];
        }
    }

    TempRoot temp;
    CommonBlock c = testing_support::fortyUnitsBlock();
    SymbolShelf shelf{temp.root};
};

SymbolReference referenceTo(const std::string& name, Point at, int tenths, real32 sx, real32 sy,
                            int level = 1) {
    return {level, tenths, at, sx, sy, name, {at.x - 10, at.y - 10}, {at.x + 10, at.y + 10}};
}

// $1 about its base point (10, 10): a line of 10 mm along x and an arc of
// radius 5 from 0 to 90 degrees about the base point.
TEST_F(SymbolReferenceEntitiesTest, TheSymbolsEntitiesStandAtTheReferencesPointAngleAndScales) {
    const ArcEntity arc{
        {entityClass::arc, 1, 1, 3, 0, 2}, {15, 10}, {10, 15}, {0, 90}, {10, 10}, {15, 10}};
    const auto arcRowsOf = arcRows(arc);
    putSymbol("$1", {10, 10},
              {lineRow({lineOn(1), {10, 10}, {20, 10}}), arcRowsOf[0], arcRowsOf[1]});
    const double a = 30 * std::numbers::pi / 180;
    const auto cs = static_cast<real32>(std::cos(a)), sn = static_cast<real32>(std::sin(a));
    expectSegments(linesOf(referenceTo("$1", {100, 50}, 300, 2, 2)),
                   {{{100, 50}, {100 + 20 * cs, 50 + 20 * sn}}});

    SymbolReferenceEntities references(c, shelf);
    const MappedEntities& mapped = references.of(referenceTo("$1", {100, 50}, 300, 2, 2));
    ASSERT_EQ(mapped.entities.size(), 2u);
    const ArcEntity placed = readArc(mapped.rows, mapped.entities[1].row);
    EXPECT_NEAR(placed.centre.x, 100, 1e-3);
    EXPECT_NEAR(placed.centre.y, 50, 1e-3);
    EXPECT_NEAR(arcRadius(placed), 10, 1e-3);
    EXPECT_NEAR(placed.start.x, 100 + 10 * cs, 1e-3);
    EXPECT_NEAR(placed.end.x, 100 - 10 * sn, 1e-3);
    EXPECT_NEAR(placed.end.y, 50 + 10 * cs, 1e-3);
}

// Mirrored in x, the arc from 0 to 90 degrees about (0, 0) runs from 90 to
// 180 degrees: its start is the mirrored end.
TEST_F(SymbolReferenceEntitiesTest, AMirroringReferenceKeepsItsArcsCounterClockwise) {
    const ArcEntity arc{{entityClass::arc, 1, 1, 3, 0, 2}, {5, 0}, {0, 5}, {0, 90}, {0, 0}, {5, 0}};
    const auto rows = arcRows(arc);
    putSymbol("$1", {0, 0}, {rows[0], rows[1]});
    SymbolReferenceEntities references(c, shelf);
    const MappedEntities& mapped = references.of(referenceTo("$1", {50, 50}, 0, -1, 1));
    ASSERT_EQ(mapped.entities.size(), 1u);
    const ArcEntity placed = readArc(mapped.rows, mapped.entities[0].row);
    EXPECT_EQ(placed.start, (Point{50, 55}));
    EXPECT_EQ(placed.end, (Point{45, 50}));
    EXPECT_EQ(placed.angles.startDegrees, 90);
    EXPECT_EQ(placed.angles.endDegrees, 0);
}

// $1 holds a line and a reference to $2 at (30, 10) turned by 90 degrees;
// $2 holds a line and a reference to $3 at (5, 0); $3 a line. The drawing's
// reference places $1 (base (10, 10)) at (10, 10) at twice its size.
TEST_F(SymbolReferenceEntitiesTest, NestedReferencesAreOpenedThroughEachPlacementToAnyDepth) {
    std::vector<EntityRow> one{lineRow({lineOn(1), {10, 10}, {20, 10}})};
    for (const EntityRow& row : referenceRows(referenceTo("$2", {30, 10}, 900, 1, 1))) {
        one.push_back(row);
    }
    std::vector<EntityRow> two{lineRow({lineOn(1), {0, 0}, {5, 0}})};
    for (const EntityRow& row : referenceRows(referenceTo("$3", {5, 0}, 0, 1, 1))) {
        two.push_back(row);
    }
    putSymbol("$1", {10, 10}, one);
    putSymbol("$2", {0, 0}, two);
    putSymbol("$3", {0, 0}, {lineRow({lineOn(1), {0, 0}, {0, 1}})});
    // In $1's frame: $2's line (30, 10)-(30, 15), $3's line (30, 15)-(29, 15).
    expectSegments(linesOf(referenceTo("$1", {10, 10}, 0, 2, 2)),
                   {{{10, 10}, {30, 10}}, {{50, 10}, {50, 20}}, {{50, 20}, {48, 20}}});
}

struct CycleCase {
    const char* name;
    // The symbols that $1 refers to, and those that $2 refers to.
    std::vector<std::string> fromOne, fromTwo;
    std::size_t lines;
};

std::ostream& operator<<(std::ostream& out, const CycleCase& c) {
    return out << c.name;
}

class SymbolCycleTest : public SymbolReferenceEntitiesTest,
                        public testing::WithParamInterface<CycleCase> {};

// Each symbol holds one line of its own; a reference back into a symbol
// being opened is left out, so each line is drawn once.
TEST_P(SymbolCycleTest, AReferenceToASymbolBeingOpenedIsLeftOut) {
    const auto symbol = [&](const std::string& name, real32 y,
                            const std::vector<std::string>& refers) {
        std::vector<EntityRow> rows{lineRow({lineOn(1), {0, y}, {10, y}})};
        for (const std::string& to : refers) {
            for (const EntityRow& row : referenceRows(referenceTo(to, {0, 0}, 0, 1, 1))) {
                rows.push_back(row);
            }
        }
        putSymbol(name, {0, 0}, rows);
    };
    symbol("$1", 1, GetParam().fromOne);
    symbol("$2", 2, GetParam().fromTwo);
    EXPECT_EQ(linesOf(referenceTo("$1", {0, 0}, 0, 1, 1)).size(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cycles, SymbolCycleTest,
    testing::Values(CycleCase{"itself", {"$1"}, {}, 1},
                    CycleCase{"throughAnother", {"$2"}, {"$1"}, 2},
                    CycleCase{"itselfInsideAnother", {"$2"}, {"$2"}, 2},
                    CycleCase{"anotherTwiceAndItself", {"$2", "$1", "$2"}, {"$1"}, 3}),
    [](const testing::TestParamInfo<CycleCase>& named) { return std::string(named.param.name); });

// Level 4 is switched off: its line and its reference to $2 are left out.
TEST_F(SymbolReferenceEntitiesTest, EntitiesAndReferencesOnALevelSwitchedOffAreLeftOut) {
    std::vector<EntityRow> rows{lineRow({lineOn(4), {0, 0}, {10, 0}}),
                                lineRow({lineOn(1), {0, 1}, {10, 1}})};
    for (const EntityRow& row : referenceRows(referenceTo("$2", {0, 0}, 0, 1, 1, 4))) {
        rows.push_back(row);
    }
    putSymbol("$1", {0, 0}, rows);
    putSymbol("$2", {0, 0}, {lineRow({lineOn(1), {0, 2}, {10, 2}})});
    expectSegments(linesOf(referenceTo("$1", {0, 0}, 0, 1, 1)), {{{0, 1}, {10, 1}}});
    c.levelOn(4) = 1;
    EXPECT_EQ(linesOf(referenceTo("$1", {0, 0}, 0, 1, 1)).size(), 3u);
}

struct UnreadableCase {
    const char* name;
    // Makes the file of $1 unreadable, or leaves it missing.
    void (*spoil)(const std::filesystem::path& file);
};

class UnreadableSymbolTest : public SymbolReferenceEntitiesTest,
                             public testing::WithParamInterface<UnreadableCase> {};

// The box of the reference at (50, 50), 10 mm to each side: bottom, right,
// top and left, in line type 1 and pen 1 on the reference's level.
TEST_P(UnreadableSymbolTest, IsDrawnAsTheBoxOfItsReference) {
    GetParam().spoil(symbolFilePath(temp.root, c, "$1"));
    SymbolReferenceEntities references(c, shelf);
    const MappedEntities& mapped = references.of(referenceTo("$1", {50, 50}, 300, 2, 2, 3));
    ASSERT_EQ(mapped.entities.size(), 4u);
    for (const MappedEntity& e : mapped.entities) {
        EXPECT_EQ(e.attributes, (Attributes{entityClass::line, 3, 1, 1, 0, 1}));
    }
    expectSegments(
        linesOf(referenceTo("$1", {50, 50}, 300, 2, 2, 3)),
        {{{40, 40}, {60, 40}}, {{60, 40}, {60, 60}}, {{60, 60}, {40, 60}}, {{40, 60}, {40, 40}}});
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableSymbolTest,
    testing::Values(UnreadableCase{"missing", [](const std::filesystem::path&) {}},
                    UnreadableCase{"shorterThanItsHeader",
                                   [](const std::filesystem::path& file) {
                                       testing_support::putFile(file, std::string(60, '\0'));
                                   }},
                    UnreadableCase{"aFolder",
                                   [](const std::filesystem::path& file) {
                                       std::filesystem::create_directories(file);
                                   }}),
    [](const testing::TestParamInfo<UnreadableCase>& named) {
        return std::string(named.param.name);
    });

// $2 is missing: $1's reference to it, at (20, 0) turned by 90 degrees, is
// its box turned with it about (20, 0).
TEST_F(SymbolReferenceEntitiesTest, ANestedReferenceWithoutItsFileIsItsBoxInPlace) {
    putSymbol("$1", {0, 0}, referenceRows(referenceTo("$2", {20, 0}, 900, 1, 1)));
    expectSegments(linesOf(referenceTo("$1", {0, 0}, 900, 1, 1)), {{{10, 10}, {10, 30}},
                                                                   {{10, 30}, {-10, 30}},
                                                                   {{-10, 30}, {-10, 10}},
                                                                   {{-10, 10}, {10, 10}}});
}

// Within a pass the kept rows serve every reference without a look at the
// disc; the next pass sees the file changed, or gone.
TEST_F(SymbolReferenceEntitiesTest, AKeptSymbolIsReadAgainOnlyWhenItsFileChanges) {
    const SymbolReference reference = referenceTo("$1", {0, 0}, 0, 1, 1);
    putSymbol("$1", {0, 0}, {lineRow({lineOn(1), {0, 0}, {10, 0}})});
    {
        SymbolReferenceEntities references(c, shelf);
        EXPECT_EQ(references.of(reference).entities.size(), 1u);
        std::filesystem::remove(symbolFilePath(temp.root, c, "$1"));
        EXPECT_EQ(references.of(reference).entities.size(), 1u);
    }
    EXPECT_EQ(linesOf(reference).size(), 4u) << "the box, once the file is gone";
    putSymbol("$1", {0, 0},
              {lineRow({lineOn(1), {0, 0}, {10, 0}}), lineRow({lineOn(1), {0, 1}, {10, 1}})});
    EXPECT_EQ(linesOf(reference).size(), 2u);
    const std::shared_ptr<const KeptSymbol> kept = shelf.symbol(c, "$1");
    shelf.startPass();
    EXPECT_EQ(shelf.symbol(c, "$1"), kept) << "read again though the file did not change";
}

} // namespace
} // namespace quelmar
