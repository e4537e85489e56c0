// The stored forms of the COMMON block: reals in the 4-byte binary format,
// attribute and angle words, entity rows and tables.

#include "runtime/failure.h"
#include "state/attribute_word.h"
#include "state/common_block.h"
#include "state/entity_table.h"
#include "state/mbf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quelmar {
namespace {

struct MbfCase {
    float value;
    // Lowest mantissa byte first and exponent last. The top bit of the third byte is the sign,
    // standing where the mantissa's leading 1 would be, which is implied.
    Cell bytes;
};

class MbfExamples : public testing::TestWithParam<MbfCase> {};

// Take 3.0, which is 0.75 * 2^2: the exponent byte is 128 + 2 = 0x82, and the mantissa 0xC00000
// without its leading bit leaves 0x40 in the third byte. For -0.75 the sign bit turns that 0x40
// into 0xC0.
TEST_P(MbfExamples, ConvertsBothWays) {
    const MbfCase& c = GetParam();
    EXPECT_EQ(floatToMbf(c.value), c.bytes);
    EXPECT_EQ(mbfToFloat(c.bytes), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    StoredReals, MbfExamples,
    testing::Values(
        MbfCase{1.0f, {0x00, 0x00, 0x00, 0x81}}, MbfCase{0.5f, {0x00, 0x00, 0x00, 0x80}},
        MbfCase{3.0f, {0x00, 0x00, 0x40, 0x82}}, MbfCase{45.0f, {0x00, 0x00, 0x34, 0x86}},
        MbfCase{780.0f, {0x00, 0x00, 0x43, 0x8A}}, MbfCase{0.0f, {0, 0, 0, 0}},
        MbfCase{-1.0f, {0x00, 0x00, 0x80, 0x81}}, MbfCase{-0.75f, {0x00, 0x00, 0xC0, 0x80}},
        // the largest magnitude: all mantissa bits and exponent 255
        MbfCase{0x1.fffffep126f, {0xFF, 0xFF, 0x7F, 0xFF}},
        // the smallest normal float: 2^-126 is 0.5 * 2^(3 - 128)
        MbfCase{0x1p-126f, {0x00, 0x00, 0x00, 0x03}}));

TEST(Mbf, EveryFloatInRangeSurvivesTheRoundTrip) {
    // Exact equality is right here: both formats hold 24 significant bits, so nothing is rounded
    // for values in this range.
    for (float v : {0.1f, -123.456f, 1e-30f, 3.4e37f, 6945.0f, -0.0001f}) {
        EXPECT_EQ(mbfToFloat(floatToMbf(v)), v) << v;
    }
}

// Every exponent, both signs and a spread of fractions read as the format
// defines them: +-(2^23 + fraction) * 2^(exponent - 152).
TEST(Mbf, ReadsEveryStoredFormAsTheFormatDefinesIt) {
    // Starts at 1 because exponent 0 means zero whatever the mantissa, which has its own test
    // below.
    for (int exponent = 1; exponent < 256; ++exponent) {
        // Steps of 17 run from 0 to exactly 255, so both halves, with and without the sign bit,
        // are covered.
        for (int high = 0; high < 256; high += 17) {
            for (int low : {0, 1, 0x80, 0xFF}) {
                const Cell cell{
                    static_cast<std::uint8_t>(low), static_cast<std::uint8_t>(255 - low),
                    static_cast<std::uint8_t>(high), static_cast<std::uint8_t>(exponent)};
                // The sign bit is masked off and the implied leading 1 added as 1 << 23.
                const double mantissa =
                    (1 << 23) + ((high & 0x7F) << 16) + ((255 - low) << 8) + low;
                const double magnitude = std::ldexp(mantissa, exponent - 152);
                // The product is exact in double. For exponents 1 and 2 it lies below the smallest
                // normal float, so this cast may round, and mbfToFloat must round the same way.
                const auto expected =
                    static_cast<float>((high & 0x80) != 0 ? -magnitude : magnitude);
                EXPECT_EQ(mbfToFloat(cell), expected)
                    << "exponent " << exponent << " high " << high << " low " << low;
            }
        }
    }
}

TEST(Mbf, ExponentZeroIsZeroWhateverTheOtherBytes) {
    EXPECT_EQ(mbfToFloat({0x12, 0x34, 0xD6, 0x00}), 0.0f);
}

TEST(Mbf, ValuesBeyondTheRangeAreTheFailureOverflow) {
    // 2^127 is 0.5 * 2^128 and would need exponent 256, one more than the byte holds.
    for (float v : {0x1p127f, -0x1p127f, std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()}) {
        try {
            floatToMbf(v);
            // Reached only when floatToMbf did not throw.
            ADD_FAILURE() << v << " was stored";
        } catch (const RunFailure& f) {
            EXPECT_EQ(f.number, failure::overflow);
        }
    }
}

TEST(AttributeWord, EveryClassLevelLineTypeAndPenSurvivesPackingAndDecoding) {
    for (int cls = 1; cls <= 12; ++cls) {
        for (int level = 1; level <= 15; ++level) {
            for (int lineType = 1; lineType <= 8; ++lineType) {
                for (int pen = 1; pen <= 8; ++pen) {
                    // byte2 and size stay fixed at 7 and 2, so a field that spills into its
                    // neighbours shows there as well.
                    const Attributes in{cls, level, lineType, pen, 7, 2};
                    const Attributes out = decodeAttributes(packAttributes(in));
                    ASSERT_EQ(out.entityClass, cls);
                    ASSERT_EQ(out.level, level);
                    ASSERT_EQ(out.lineType, lineType);
                    ASSERT_EQ(out.pen, pen);
                    ASSERT_EQ(out.byte2, 7);
                    ASSERT_EQ(out.size, 2);
                }
            }
        }
    }
}

TEST(AttributeWord, LevelFifteenIsStoredAsTheNextClassWithLevelZero) {
    const Cell word = packAttributes({entityClass::line, 15, 1, 1, 0, 1});
    EXPECT_EQ(word[0], 30); // 15 * 1 + 15
    // 30 is also 15 * 2 + 0, so a level of 0 has to be read as level 15 of the class before.
    const Attributes read = decodeAttributes(word);
    EXPECT_EQ(read.entityClass, 1);
    EXPECT_EQ(read.level, 15);
}

TEST(AttributeWord, PenZeroReadsAsPenOne) {
    // Unlike level 0 in the first byte, the second byte 30 takes nothing from the line type: it
    // stays 2 and the pen becomes 1.
    const Attributes read = decodeAttributes({16, 30, 0, 1});
    EXPECT_EQ(read.lineType, 2);
    EXPECT_EQ(read.pen, 1);
}

TEST(AttributeWord, ByteOutOfRangeIsRefused) {
    // Class 17 with level 15 gives 15 * 17 + 15 = 270, more than a byte holds; in the next line
    // byte2 itself is too large.
    EXPECT_THROW(packAttributes({17, 15, 1, 1, 0, 1}), RunFailure);
    EXPECT_THROW(packAttributes({1, 1, 1, 1, 256, 1}), RunFailure);
}

TEST(AngleWord, TenthsOfADegreeSplitIntoHundredsAndRest) {
    EXPECT_EQ(packAngleWord(0, 90), (Cell{0, 0, 9, 0}));
    EXPECT_EQ(packAngleWord(0, 360), (Cell{0, 0, 36, 0}));
    // The start angle is kept as 1234 tenths, split into 12 and 34, and the end angle in tens of
    // degrees, 27. Reading {12, 35} gives 1235 tenths, or 123.5.
    EXPECT_EQ(packAngleWord(123.45f, 270), (Cell{12, 34, 27, 0}));
    const AngleWord read = decodeAngleWord({12, 35, 27, 0});
    EXPECT_FLOAT_EQ(read.startDegrees, 123.5f);
    EXPECT_FLOAT_EQ(read.endDegrees, 270.0f);
}

TEST(EntityTable, CellsKeepTheirStoredBytes) {
    EntityTable table(12);
    table.setReal(10, 2, 0.5f);
    table.setCharacters(10, 3, "AB");
    EXPECT_EQ(table.word(10, 2), (Cell{0, 0, 0, 0x80}));
    // Short text is filled with blanks to the four bytes of a cell, and characters() returns them
    // too.
    EXPECT_EQ(table.word(10, 3), (Cell{'A', 'B', ' ', ' '}));
    EXPECT_EQ(table.characters(10, 3), "AB  ");
    EXPECT_FALSE(table.isCleared(10));
    table.clearRow(10);
    EXPECT_TRUE(table.isCleared(10));
}

TEST(EntityTable, RowsAndColumnsOutsideTheTableAreSubscriptFailures) {
    EntityTable table(12);
    // Each pair is one step outside an edge of the 12 rows and 5 columns.
    for (auto [row, column] : {std::pair{0, 1}, {13, 1}, {1, 0}, {1, 6}}) {
        try {
            table.real(row, column);
            ADD_FAILURE() << row << "," << column;
        } catch (const RunFailure& f) {
            EXPECT_EQ(f.number, failure::subscriptOutOfRange);
        }
    }
}

TEST(Table, IndexesFromOne) {
    auto windows = Table<std::int16_t>::matrix(8, 4);
    windows(8, 4) = 7;
    EXPECT_EQ(windows(8, 4), 7);
    // Row 9 and column 5 are the first past the 8 by 4 matrix, whose last cell was just used.
    EXPECT_THROW(windows(9, 1), RunFailure);
    EXPECT_THROW(windows(1, 5), RunFailure);
}

} // namespace
} // namespace quelmar
