// Entities as the table stores them: every writer and its reader agree, in
// the drawing's rows and in the working rows beyond entityCapacity; the one
// conversion into engine units and its range; the room left in the table.

#include "platform/host/installation.h"
#include "state/drawing_rows.h"
#include "state/entity_rows.h"
#include "state/point.h"
#include "state/stored_text.h"
#include "tests/support/failure_of.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <variant>

namespace quelmar {
namespace {

using testing_support::failureOf;

// A text with the rows it is written in.
struct TextEntity {
    // byte2 and size stay 0 in the cases here, because writeStoredText fills both from the
    // characters and the row count.
    Attributes attributes; // class, level, font and pen
    StoredText text;
    // Three rows hold up to 16 characters, so a longer text has to give its own count, as the case
    // of 17 characters does with 4.
    int rows = 3;
    bool operator==(const TextEntity&) const = default;
};

using AnyEntity = std::variant<LineEntity, ArcEntity, SymbolReference, SymbolFromTable, TextEntity>;

// The installation's table: the drawing ends at entityCapacity 6945, the
// working rows start after scratchBase 6960, the last two rows of the table
// follow the host's arrow symbols.
constexpr int capacityRow = 6945, scratchRow = 6961, lastRow = entityTableRows - 1;

// The name becomes part of the generated test's name, so it must be unique in the suite and made
// of letters and digits.
struct RoundTripCase {
    const char* name;
    int row;
    AnyEntity entity;
};

// GoogleTest finds this by argument lookup and prints the name when a case fails, instead of the
// raw bytes of the struct.
void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << c.name;
}

// The writer is picked at compile time from the type the variant holds. A plain `if` would not do,
// since every branch would then have to compile for every type. The last branch takes whatever is
// left, so a new alternative needs a branch of its own before it.
void write(EntityTable& table, int row, const AnyEntity& entity) {
    std::visit(
        [&](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, LineEntity>) {
                writeLine(table, row, e);
            } else if constexpr (std::is_same_v<E, ArcEntity>) {
                writeArc(table, row, e);
            } else if constexpr (std::is_same_v<E, SymbolReference>) {
                writeSymbolReference(table, row, e);
            } else if constexpr (std::is_same_v<E, SymbolFromTable>) {
                writeSymbolFromTable(table, row, e);
            } else {
                writeStoredText(table, row, e.attributes, e.text, e.rows);
            }
        },
        entity);
}

// `kind` only selects the reader by its type; its values are not used, so nothing of the expected
// entity can leak into the result. The lambda names AnyEntity as its return type because
// std::visit needs one type from all branches, while each reader returns its own.
AnyEntity readBack(const EntityTable& table, int row, const AnyEntity& kind) {
    return std::visit(
        [&](const auto& e) -> AnyEntity {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, LineEntity>) {
                return readLine(table, row);
            } else if constexpr (std::is_same_v<E, ArcEntity>) {
                return readArc(table, row);
            } else if constexpr (std::is_same_v<E, SymbolReference>) {
                return readSymbolReference(table, row);
            } else if constexpr (std::is_same_v<E, SymbolFromTable>) {
                return readSymbolFromTable(table, row);
            } else {
                // The count and the rows come from the attribute word, as a reader finds them.
                Attributes word = decodeAttributes(table.word(row, 1));
                TextEntity t{word, readStoredText(table, row, word.byte2, word.size), word.size};
                // The writer put the character count and the row count into the word, but the
                // cases hold 0 in both places. Without this reset a correct round trip would
                // compare unequal. A wrong count still shows, since the characters and `rows` were
                // read with it.
                t.attributes.byte2 = 0;
                t.attributes.size = 0;
                return t;
            }
        },
        kind);
}

// The rows an entity takes.
int rowsOf(const AnyEntity& entity) {
    if (const auto* t = std::get_if<TextEntity>(&entity)) {
        return t->rows;
    }
    // The answer goes by the variant's type, not by the size in the attributes: the dimensionLine
    // case carries size 4, yet only its one line row is written here.
    return std::holds_alternative<LineEntity>(entity) ? 1 : 2;
}

class EntityRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

// The comparison is exact, for reals too, so a case may only use values that survive the
// conversion to the table's number form and back. The rows on either side must still be cleared,
// which catches a writer that starts too early or runs on too far.
TEST_P(EntityRoundTripTest, TheReaderGivesBackWhatTheWriterWrote) {
    const RoundTripCase& c = GetParam();
    CommonBlock block = newInstallationBlock();
    EntityTable& table = block.entities;
    write(table, c.row, c.entity);
    EXPECT_EQ(readBack(table, c.row, c.entity), c.entity);
    // Exactly the entity's rows are written.
    EXPECT_TRUE(table.isCleared(c.row - 1));
    // An entity that ends in the table's last row has no row after it to look at, as with the
    // two-row arc that starts at lastRow.
    if (c.row + rowsOf(c.entity) <= table.rows()) {
        EXPECT_TRUE(table.isCleared(c.row + rowsOf(c.entity)));
    }
}

// Level 15 is the edge of the packing. The first byte is 15 times a class number plus the level,
// so 15 * 6 + 15 is 105, the same as 15 * 7 + 0. The decoder has to read that as level 15 of the
// lower class, not level 0 of the next.
const Attributes line15{entityClass::line, 15, 8, 8, 0, 1};
const Attributes arc15{entityClass::arc, 15, 3, 7, 0, 2};

INSTANTIATE_TEST_SUITE_P(
    Entities, EntityRoundTripTest,
    testing::Values(
        RoundTripCase{"line", 10, LineEntity{{entityClass::line, 1, 1, 1, 0, 1}, {0, 0}, {1, 2}}},
        RoundTripCase{"lineOnLevel15InTheLastDrawingRow", capacityRow,
                      LineEntity{line15, {-12.5f, 800}, {0.001f, -3}}},
        RoundTripCase{"lineInTheWorkingRows", scratchRow, LineEntity{line15, {1, 2}, {3, 4}}},
        // A dimension line's first row has a line's form.
        RoundTripCase{"dimensionLine", 20,
                      LineEntity{{entityClass::dimensionLine, 2, 1, 1, 21, 4}, {0, 50}, {100, 50}}},
        RoundTripCase{"arc", 10,
                      ArcEntity{{entityClass::arc, 1, 1, 1, 0, 2},
                                {110, 100},
                                {100, 110},
                                {0, 90},
                                {100, 100},
                                {110, 100}}},
        RoundTripCase{"circleOnLevel15", 11,
                      ArcEntity{{entityClass::circle, 15, 2, 4, 0, 2},
                                {125, 100},
                                {125, 100},
                                {0, 360},
                                {100, 100},
                                {75, 100}}},
        // The fillets' working circles keep another third point.
        RoundTripCase{"workingCircle", scratchRow + 4,
                      ArcEntity{arc15, {5, 0}, {5, 0}, {12.3f, 12.3f}, {0, 0}, {0, 5}}},
        RoundTripCase{"arcInTheLastRows", lastRow,
                      ArcEntity{arc15, {1, 0}, {0, 1}, {359.9f, 0.1f}, {0, 0}, {1, 0}}},
        RoundTripCase{"symbolReference", 30,
                      SymbolReference{3, 2700, {50, 50}, 1, 1, "$1", {40, 40}, {60, 60}}},
        RoundTripCase{"symbolReferenceOnLevel15", capacityRow - 1,
                      SymbolReference{15, 3600, {5, 6}, -2, 0.5f, "$500", {0, 1}, {2, 3}}},
        RoundTripCase{"arrowInTheLastTwoDrawingRows", capacityRow - 1,
                      SymbolFromTable{2, 1, {100, 20}, 1, 1, 180, {0.5f, -0.5f}}},
        RoundTripCase{"symbolOnLevel15InTheWorkingRows", scratchRow,
                      SymbolFromTable{15, 100, {1, 2}, 2, 3, 45.5f, {7, 8}}},
        RoundTripCase{"text", 40,
                      TextEntity{{entityClass::text, 5, 1, 1, 0, 0},
                                 {{10, 10}, {20, 10}, {10, 13}, {20, 13}, 2.5f, 3, "AB"},
                                 3}},
        RoundTripCase{"textOfSeventeenCharactersOnLevel15", scratchRow,
                      TextEntity{{entityClass::text, 15, 2, 8, 0, 0},
                                 {{0, 0}, {0, 34}, {-3, 0}, {-3, 34}, 2, 3, "SEVENTEEN LETTERS"},
                                 4}},
        RoundTripCase{"dimensionTextInFiveRows", 100,
                      TextEntity{{entityClass::dimensionLine, 2, 1, 7, 0, 0},
                                 {{40, 52},
                                  {132.5f, 52},
                                  {40, 55.5f},
                                  {132.5f, 55.5f},
                                  2.5f,
                                  3.5f,
                                  std::string(37, 'X')},
                                 5}}),
    [](const testing::TestParamInfo<RoundTripCase>& tested) { return tested.param.name; });

// A round trip cannot notice a writer and a reader that share the same wrong order, so this test
// and the next ones pin the stored cells themselves. The array counts from 0, while the table's
// columns count from 1: row[0] is what word(row, 1) reads.
TEST(EntityRows, ALineRowHoldsItsWordAndItsEndPointsInOrder) {
    const LineEntity line{{entityClass::line, 3, 2, 4, 0, 1}, {1, 2}, {3, 4}};
    const EntityRow row = lineRow(line);
    EXPECT_EQ(row[0], packAttributes(line.attributes));
    EXPECT_EQ(row[1], floatToMbf(1));
    EXPECT_EQ(row[2], floatToMbf(2));
    EXPECT_EQ(row[3], floatToMbf(3));
    EXPECT_EQ(row[4], floatToMbf(4));
}

TEST(EntityRows, AnArcsSecondRowHoldsTheAngleWordTheCentreAndTheThirdPoint) {
    const auto rows =
        arcRows({{entityClass::arc, 1, 1, 1, 0, 2}, {1, 0}, {0, 1}, {0, 90}, {0, 0}, {1, 0}});
    // Each angle is kept in tenths of a degree, split into hundreds and rest: 0 gives 0 and 0, and
    // 90 degrees is 900 tenths, which gives 9 and 0. Angles finer than a tenth would not come back
    // from the table.
    EXPECT_EQ(rows[1][0], (Cell{0, 0, 9, 0}));
    EXPECT_EQ(rows[1][1], floatToMbf(0));
    EXPECT_EQ(rows[1][3], floatToMbf(1));
}

TEST(EntityRows, SymbolInsertsKeepTheirBytesByClass) {
    // The import's reference: the rotation's tenths split into bytes 1 and 2,
    // the name blank-filled.
    const auto reference = symbolReferenceRows({3, 2705, {}, 1, 1, "$1", {}, {}});
    // Level 3 makes the first byte 93. The rotation 2705 is 270.5 degrees in tenths, split into 27
    // hundreds and a rest of 5. The last byte is the row count.
    EXPECT_EQ(reference[0][0], (Cell{15 * 6 + 3, 27, 5, 2}));
    EXPECT_EQ(reference[1][0], (Cell{'$', '1', ' ', ' '}));
    // From the symbol table: the symbol number in byte 1; the angle in degrees
    // as a real, then (0, 0), then the base point.
    const auto arrow = symbolFromTableRows({2, 7, {}, 1, 1, 90, {4, 5}});
    // Byte 2 stays 0 here, because this class keeps its angle as a real in the second row and has
    // no tenths to split.
    EXPECT_EQ(arrow[0][0], (Cell{15 * 7 + 2, 7, 0, 2}));
    EXPECT_EQ(arrow[1][0], floatToMbf(90));
    EXPECT_EQ(arrow[1][1], floatToMbf(0));
    EXPECT_EQ(arrow[1][2], floatToMbf(0));
    EXPECT_EQ(arrow[1][3], floatToMbf(4));
    EXPECT_EQ(arrow[1][4], floatToMbf(5));
}

// The third row gives its first cell to a number and has four cells left for characters, 16 in
// all. The 17th, Q, therefore opens a fourth row.
TEST(StoredTextRows, CharactersFillFourToACellFromTheThirdRowBlankFilled) {
    EntityTable table(20);
    writeStoredText(table, 10, {entityClass::text, 5, 1, 2, 0, 0},
                    {{}, {}, {}, {}, 2, 3, "ABCDEFGHIJKLMNOPQ"}, 4);
    const Attributes word = decodeAttributes(table.word(10, 1));
    EXPECT_EQ(word.byte2, 17);
    EXPECT_EQ(word.size, 4);
    // Both sizes are stored negated, though the entity holds 2 and 3. The reader has to turn the
    // sign back, or the text round trips above would fail.
    EXPECT_EQ(table.real(11, 1), -2);
    EXPECT_EQ(table.real(12, 1), -3);
    EXPECT_EQ(table.characters(12, 2), "ABCD");
    EXPECT_EQ(table.characters(12, 5), "MNOP");
    EXPECT_EQ(table.characters(13, 1), "Q   ");
    // Blanks fill only the cell that holds the last character; the cells after it stay zero.
    EXPECT_EQ(table.word(13, 2), (Cell{0, 0, 0, 0}));
}

TEST(StoredTextRows, CharactersBeyondTheRowsGivenAreLeftOut) {
    EntityTable table(20);
    // Three rows hold 16 characters.
    writeStoredText(table, 10, {entityClass::dimensionLine, 2, 1, 1, 0, 0},
                    {{}, {}, {}, {}, 2, 3, "SEVENTEEN LETTERS"}, 3);
    EXPECT_EQ(table.characters(12, 5), "TTER");
    EXPECT_TRUE(table.isCleared(13));
    // The reader is asked for 17 characters but has three rows to take them from, so the row count
    // limits the result to 16 and the final S is gone.
    EXPECT_EQ(readStoredText(table, 10, 17, 3).characters, "SEVENTEEN LETTER");
}

// The base line runs from (0, 0) to (0, 8), which gives sine 1 and cosine 0. The top line starts
// at (-2, 2): 2 units across the base line and 2 along it, so the slant is 2 / 2 = 1. The cosine
// is held only to a tolerance, as rounding may leave a tiny rest.
TEST(StoredTextRows, DirectionAndSlantComeFromTheBaseAndTopLines) {
    // Along y, height 2, the top 2 units further along the base line: tangent 1.
    const TextDirection d = directionOf({{0, 0}, {0, 8}, {-2, 2}, {-2, 10}, 4, 2, "AB"});
    EXPECT_DOUBLE_EQ(d.sine, 1);
    EXPECT_NEAR(d.cosine, 0, 1e-12);
    EXPECT_DOUBLE_EQ(d.slant, 1);
}

// Either sign is enough by itself: equal end points with angles 0 and 360, or equal angles with
// different points. A gap of 0.0001 between the points already makes it an arc.
TEST(FullCircle, EqualPointsOrEqualAnglesMakeACircle) {
    const Attributes a{entityClass::arc, 1, 1, 1, 0, 2};
    EXPECT_TRUE(isFullCircle({a, {1, 0}, {1, 0}, {0, 360}, {}, {}}));
    EXPECT_TRUE(isFullCircle({a, {1, 0}, {0, 1}, {45, 45}, {}, {}}));
    EXPECT_FALSE(isFullCircle({a, {1, 0}, {1, 0.0001f}, {0, 360}, {}, {}}));
    // The radius is the distance from the first point to the centre, here 5 from sides 3 and 4.
    // The other two points lie on the centre and would give 0.
    EXPECT_FLOAT_EQ(arcRadius({a, {3, 4}, {}, {}, {0, 0}, {}}), 5);
}

// The conversion into engine units ---------------------------------------

struct UnitsCase {
    const char* name;
    real32 scale;
    real32 millimetres;
    // Empty means that the rounded product does not fit an int16.
    std::optional<int16> units;
};

void PrintTo(const UnitsCase& c, std::ostream* out) {
    *out << c.name;
}

class EngineUnitsTest : public testing::TestWithParam<UnitsCase> {};

// Three functions must agree on the same limits: engineUnitsWithin returns an empty optional
// outside the range, inEngineRange returns false, and toEngineUnits raises the overflow failure. A
// change to the rounding in one of them has to hold for the others.
TEST_P(EngineUnitsTest, TheNearestIntegerWithinTheSixteenBitRange) {
    const UnitsCase& c = GetParam();
    CommonBlock block;
    block.engineScale = c.scale;
    EXPECT_EQ(engineUnitsWithin(block, c.millimetres), c.units);
    EXPECT_EQ(inEngineRange(block, c.millimetres), c.units.has_value());
    if (c.units) {
        EXPECT_EQ(toEngineUnits(block, c.millimetres), *c.units);
    } else {
        EXPECT_EQ(failureOf([&] { toEngineUnits(block, c.millimetres); }), failure::overflow);
    }
}

// Rounding comes before the range check, and halves go to the even neighbour. So 32767.5 becomes
// 32768 and is out, while -32768.5 becomes -32768 and is still in. The range is lopsided too: at
// scale 40, 819.2 gives 32768 and fails, but -819.2 gives -32768 and passes.
INSTANTIATE_TEST_SUITE_P(
    Range, EngineUnitsTest,
    testing::Values(UnitsCase{"highest", 1, 32767, 32767},
                    UnitsCase{"roundsDownToTheHighest", 1, 32767.25f, 32767},
                    UnitsCase{"halfAboveTheHighestRoundsToEvenOutside", 1, 32767.5f, std::nullopt},
                    UnitsCase{"lowest", 1, -32768, -32768},
                    UnitsCase{"halfBelowTheLowestRoundsToEvenInside", 1, -32768.5f, -32768},
                    UnitsCase{"belowTheLowest", 1, -32769, std::nullopt},
                    UnitsCase{"halfToEvenDown", 1, 2.5f, 2}, UnitsCase{"halfToEvenUp", 1, 3.5f, 4},
                    UnitsCase{"sheetCorner", 40, 800, 32000},
                    UnitsCase{"edgeOfTheSheetRange", 40, 819.175f, 32767},
                    UnitsCase{"pastTheSheetRange", 40, 819.2f, std::nullopt},
                    UnitsCase{"negativeSheetRange", 40, -819.2f, -32768}),
    [](const testing::TestParamInfo<UnitsCase>& tested) { return tested.param.name; });

TEST(EngineUnits, PointsAreInRangeWhenBothCoordinatesAre) {
    CommonBlock block;
    block.engineScale = 40;
    EXPECT_TRUE(inEngineRange(block, Point{-819.2f, 819.175f}));
    // Each failing point has one coordinate at 0 and the other outside, 900 * 40 = 36000 or its
    // negative, so a check that skipped x or y would be caught.
    EXPECT_FALSE(inEngineRange(block, Point{0, 900}));
    EXPECT_FALSE(inEngineRange(block, Point{-900, 0}));
}

TEST(EngineUnits, BackToMillimetres) {
    CommonBlock block;
    block.engineScale = 40;
    EXPECT_EQ(toMillimetres(block, 32000), 800);
    // The way back does not round to whole millimetres: -20 / 40 stays -0.5.
    EXPECT_EQ(toMillimetres(block, -20), -0.5f);
}

// The argument is already in engine units, so no scale is needed. Where toEngineUnits raises
// overflow, this returns the nearest limit: -32768.6 rounds to -32769 and is held at -32768.
// Halves go to the even neighbour here as well.
TEST(EngineUnits, TheClampRoundsAndHoldsToTheRange) {
    EXPECT_EQ(clampedEngineUnits(40000), 32767);
    EXPECT_EQ(clampedEngineUnits(32767.4), 32767);
    EXPECT_EQ(clampedEngineUnits(-32768.6), -32768);
    EXPECT_EQ(clampedEngineUnits(-1e9), -32768);
    EXPECT_EQ(clampedEngineUnits(2.5), 2);
    EXPECT_EQ(clampedEngineUnits(-1.5), -2);
}

TEST(FreeEntities, IsTheRoomLeftUpToEntityCapacity) {
    CommonBlock block = newInstallationBlock();
    block.entityCount = 40;
    refreshFreeEntities(block);
    EXPECT_EQ(block.freeEntities, 6945 - 40);
    block.entityCount = 6950;
    refreshFreeEntities(block);
    // A count beyond the capacity gives a negative room, 6945 - 6950 = -5, and is not held at 0,
    // so code that reads freeEntities must allow for values below zero.
    EXPECT_EQ(block.freeEntities, -5);
    block.entityCapacity = 32767;
    // A negative count serves only to push the difference past the int16 range: 32767 + 10 is
    // 32777, which must raise overflow and not wrap round.
    block.entityCount = -10;
    EXPECT_EQ(failureOf([&] { refreshFreeEntities(block); }), failure::overflow);
}

} // namespace
} // namespace quelmar
