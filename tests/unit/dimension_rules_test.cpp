// The exact rules of a linear dimension over tables of cases worked out by
// hand: the octant of a direction, the kind and place of the dimension line,
// the direction of its text, the text of its value, the rows of its text, and
// its arrows.

#include "commands/dimension/dimension_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace quelmar {

static std::ostream& operator<<(std::ostream& os, const Point& p) {
    return os << "(" << p.x << ", " << p.y << ")";
}

namespace {

constexpr real32 piValue = 3.141593f; // as the host sets it
constexpr real32 tolerance = 0.001f;

::testing::AssertionResult nearPoint(Point got, Point want) {
    if (std::fabs(got.x - want.x) <= tolerance && std::fabs(got.y - want.y) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << got << ", want " << want;
}

// Octants ---------------------------------------------------------------------

struct OctantCase {
    real32 degrees;
    int octant;
};

class OctantOf : public testing::TestWithParam<OctantCase> {};

TEST_P(OctantOf, StartsEachEighthAtItsLowerBoundary) {
    EXPECT_EQ(octantOf(GetParam().degrees), GetParam().octant) << GetParam().degrees;
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, OctantOf,
    testing::Values(OctantCase{0, 1}, OctantCase{22.49f, 1}, OctantCase{22.5f, 2},
                    OctantCase{45, 2}, OctantCase{67.49f, 2}, OctantCase{67.5f, 3},
                    OctantCase{90, 3}, OctantCase{112.5f, 4}, OctantCase{157.49f, 4},
                    OctantCase{157.5f, 5}, OctantCase{180, 5}, OctantCase{202.5f, 6},
                    OctantCase{247.5f, 7}, OctantCase{270, 7}, OctantCase{292.5f, 8},
                    OctantCase{337.49f, 8}, OctantCase{337.5f, 1}, OctantCase{360, 1}));

// The dimension line ----------------------------------------------------------

struct PlaceCase {
    const char* name;
    Point p1, p2, reference, height;
    DimensionKind kind;
    real32 offset;
    Point d1, d2;
};

class PlaceDimensionLine : public testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceDimensionLine, ChoosesTheKindAndTheEnds) {
    const PlaceCase& c = GetParam();
    const DimensionLine line = placeDimensionLine(c.p1, c.p2, c.reference, c.height, piValue);
    EXPECT_EQ(line.kind, c.kind);
    EXPECT_NEAR(line.offset, c.offset, tolerance);
    EXPECT_TRUE(nearPoint(line.d1, c.d1));
    EXPECT_TRUE(nearPoint(line.d2, c.d2));
    // The ends lie the offset away from the measured points, across the line.
    EXPECT_TRUE(nearPoint(line.d2, {c.p2.x + line.offset * line.across.x,
                                    c.p2.y + line.offset * line.across.y}) ||
                line.kind != DimensionKind::aligned);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PlaceDimensionLine,
    testing::Values(
        // H lies in octant 5 of P2, but equal y values make it horizontal
        PlaceCase{"LevelPoints",
                  {0, 0},
                  {100, 0},
                  {100, 0},
                  {50, 20},
                  DimensionKind::horizontal,
                  20,
                  {0, 20},
                  {100, 20}},
        // P2 - P1 = (30, 40): above P2 horizontal (30), right of it vertical
        // (40), diagonal aligned (50) with across = (-0.8, 0.6)
        PlaceCase{"AboveIsHorizontal",
                  {0, 0},
                  {30, 40},
                  {30, 40},
                  {30, 60},
                  DimensionKind::horizontal,
                  20,
                  {0, 60},
                  {30, 60}},
        PlaceCase{"RightIsVertical",
                  {0, 0},
                  {30, 40},
                  {30, 40},
                  {50, 40},
                  DimensionKind::vertical,
                  20,
                  {50, 0},
                  {50, 40}},
        PlaceCase{"DiagonalIsAligned",
                  {0, 0},
                  {30, 40},
                  {30, 40},
                  {10, 60},
                  DimensionKind::aligned,
                  33.3333f,
                  {-26.6667f, 20},
                  {3.3333f, 60}},
        // from P1 as the reference: left of it vertical, below it horizontal
        PlaceCase{"LeftOfStart",
                  {0, 0},
                  {30, 40},
                  {0, 0},
                  {-20, 0},
                  DimensionKind::vertical,
                  -20,
                  {-20, 0},
                  {-20, 40}},
        PlaceCase{"BelowStart",
                  {0, 0},
                  {30, 40},
                  {0, 0},
                  {0, -20},
                  DimensionKind::horizontal,
                  -20,
                  {0, -20},
                  {30, -20}},
        // equal x values are vertical whatever the octant
        PlaceCase{"UprightPoints",
                  {10, 0},
                  {10, 50},
                  {10, 50},
                  {30, 80},
                  DimensionKind::vertical,
                  20,
                  {30, 0},
                  {30, 50}},
        // half a millimetre sideways over 100: aligned would put the line 4000
        // away, so it is vertical
        PlaceCase{"AlmostUpright",
                  {0, 0},
                  {0.5f, 100},
                  {0.5f, 100},
                  {20.5f, 120},
                  DimensionKind::vertical,
                  20,
                  {20.5f, 0},
                  {20.5f, 100}},
        // two millimetres sideways over 100 is past the guard: aligned, with
        // the offset 50 times the height above P2 (across = (-0.9998, 0.019996))
        PlaceCase{"PastTheGuard",
                  {0, 0},
                  {2, 100},
                  {2, 100},
                  {2.1f, 100.1f},
                  DimensionKind::aligned,
                  5.0010f,
                  {-5.0000f, 0.1f},
                  {-3.0000f, 100.1f}}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Text direction --------------------------------------------------------------

struct DirectionCase {
    real32 line;
    real32 text;
    bool turned;
};

class TextReadingOf : public testing::TestWithParam<DirectionCase> {};

TEST_P(TextReadingOf, NeverReadsUpsideDown) {
    const TextReading d = textReadingOf(GetParam().line);
    EXPECT_NEAR(d.degrees, GetParam().text, 0.0001f) << GetParam().line;
    EXPECT_EQ(d.turned, GetParam().turned) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Directions, TextReadingOf,
    testing::Values(DirectionCase{0, 0, false}, DirectionCase{45, 45, false},
                    DirectionCase{90, 90, false}, DirectionCase{90.5f, 90.5f, false},
                    DirectionCase{90.6f, 270.6f, true}, DirectionCase{180, 360, true},
                    DirectionCase{200, 20, true}, DirectionCase{269.4f, 89.4f, true},
                    DirectionCase{269.5f, 269.5f, false}, DirectionCase{269.95f, 90, true},
                    DirectionCase{270, 90, true}, DirectionCase{270.05f, 90, true},
                    DirectionCase{270.2f, 270.2f, false}, DirectionCase{315, 315, false}));

// The value's text ------------------------------------------------------------

struct ValueCase {
    real32 value;
    int decimals;
    const char* text;
};

class DimensionValueText : public testing::TestWithParam<ValueCase> {};

TEST_P(DimensionValueText, RoundsTheDecimals) {
    EXPECT_EQ(dimensionValueText(GetParam().value, GetParam().decimals), GetParam().text)
        << GetParam().value << " with " << GetParam().decimals;
}

INSTANTIATE_TEST_SUITE_P(Values, DimensionValueText,
                         testing::Values(
                             // no point: as printed, or with zeros
                             ValueCase{5, 3, "5.000"}, ValueCase{100, 2, "100.00"},
                             ValueCase{40, 0, "40"}, ValueCase{0, 2, "0.00"},
                             // fewer decimals than asked: zeros appended
                             ValueCase{12.5f, 3, "12.500"}, ValueCase{0.5f, 2, ".50"},
                             // no decimals: the nearest whole number, halves to the even one
                             ValueCase{7.05f, 0, "7"}, ValueCase{0.5f, 0, "0"},
                             ValueCase{1.5f, 0, "2"}, ValueCase{2.5f, 0, "2"},
                             ValueCase{0.4f, 0, "0"}, ValueCase{99.5f, 0, "100"},
                             // ... of the value, not of its printed digits (1.5, 3.5)
                             ValueCase{1.4999999f, 0, "1"}, ValueCase{3.4999998f, 0, "3"},
                             // rounded to the places asked, halves to the even one
                             ValueCase{12.3456f, 2, "12.35"}, ValueCase{12.345f, 2, "12.34"},
                             ValueCase{12.355f, 2, "12.36"}, ValueCase{3.93701f, 2, "3.94"},
                             ValueCase{123.4568f, 3, "123.457"}, ValueCase{1.234567f, 5, "1.23457"},
                             ValueCase{0.994f, 2, ".99"}, ValueCase{12.34f, 2, "12.34"},
                             // a carry runs into the whole part
                             ValueCase{9.996f, 2, "10.00"}, ValueCase{0.996f, 2, "1.00"},
                             ValueCase{99.9999f, 3, "100.000"}, ValueCase{19.95f, 1, "20.0"},
                             // exponent forms: small ones written out, large ones kept
                             ValueCase{1e-8f, 2, ".00"}, ValueCase{1e-8f, 0, "0"},
                             ValueCase{1.5e7f, 2, "1.5E+07"}));

// Rows of the text ------------------------------------------------------------

struct RowsCase {
    int characters;
    int rows;
};

class TextRowsFor : public testing::TestWithParam<RowsCase> {};

TEST_P(TextRowsFor, HoldsTheCharacters) {
    EXPECT_EQ(textRowsFor(GetParam().characters), GetParam().rows) << GetParam().characters;
}

// (n + 4) / 20 + 0.5 is an exact half at 36 and 56 characters: to the even one.
INSTANTIATE_TEST_SUITE_P(Counts, TextRowsFor,
                         testing::Values(RowsCase{1, 3}, RowsCase{16, 3}, RowsCase{17, 4},
                                         RowsCase{36, 4}, RowsCase{37, 5}, RowsCase{56, 6},
                                         RowsCase{57, 6}, RowsCase{76, 6}, RowsCase{77, 7}));

// Arrows ----------------------------------------------------------------------

TEST(ArrowCodeOf, AddsTheEnds) {
    EXPECT_EQ(arrowCodeOf(1, "B"), 1);
    EXPECT_EQ(arrowCodeOf(1, "S"), 11);
    EXPECT_EQ(arrowCodeOf(9, "E"), 29);
    EXPECT_EQ(arrowCodeOf(0, "S"), 0);
    EXPECT_EQ(arrowCodeOf(0, "E"), 0);
}

struct ArrowsCase {
    int code;
    int count;
    int symbol;
    bool firstAtStart;
};

class ArrowsOfCode : public testing::TestWithParam<ArrowsCase> {};

TEST_P(ArrowsOfCode, PointAwayFromTheLine) {
    const ArrowsCase& c = GetParam();
    // The line runs from right to left: the arrow at D1 points at 360, at D2 at 180.
    const Point d1{100, 20}, d2{0, 20};
    const std::vector<DimensionArrow> arrows = arrowsOfCode(c.code, d1, d2, piValue);
    ASSERT_EQ(static_cast<int>(arrows.size()), c.count) << c.code;
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        const bool atStart = i == 0 && c.firstAtStart;
        EXPECT_EQ(arrows[i].symbol, c.symbol);
        EXPECT_TRUE(nearPoint(arrows[i].at, atStart ? d1 : d2));
        EXPECT_NEAR(arrows[i].degrees, atStart ? 360 : 180, 0.0001f);
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, ArrowsOfCode,
                         testing::Values(ArrowsCase{0, 0, 0, false}, ArrowsCase{3, 2, 3, true},
                                         ArrowsCase{10, 2, 10, true}, ArrowsCase{13, 1, 3, true},
                                         ArrowsCase{20, 1, 10, true}, ArrowsCase{23, 1, 3, false},
                                         ArrowsCase{30, 1, 10, false}));

} // namespace
} // namespace quelmar
