// Numbers of value lines: the fast reading against the platform's
// textToNumber on a table of texts and on random ones, the integer groups that
// never fail, the overflow of stored values, and the fast stored form of
// reals against floatToMbf.

#include "runtime/failure.h"
#include "runtime/number_forms.h"
#include "runtime/read_number.h"
#include "state/mbf.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace quelmar {
namespace {

// The platform's value, or nothing when it overflows.
std::optional<float> platformValue(const std::string& t) {
    // Overflow arrives as a RunFailure and is turned into an empty optional, so the caller can
    // compare it with the false that readNumber returns. A failure with another number is reported
    // here as well.
    try {
        return textToNumber(t);
    } catch (const RunFailure& failed) {
        EXPECT_EQ(failed.number, failure::overflow);
        return std::nullopt;
    }
}

// Both readers must agree on whether the text is in range, and then on the value. readNumber gives
// a double and textToNumber a float, so the double is narrowed before the two are compared.
void expectSameAsPlatform(const std::string& t) {
    double value = 12345; // a value left alone shows up
    const bool inRange = readNumber(t, value);
    const std::optional<float> platform = platformValue(t);
    // An ASSERT leaves only this function, so a loop calling it goes on to its next text. It also
    // guards the dereference of platform below.
    ASSERT_EQ(inRange, platform.has_value()) << '"' << t << '"';
    if (inRange) {
        EXPECT_EQ(static_cast<float>(value), *platform) << '"' << t << '"';
        // -0 equals 0 in a comparison, so the line above cannot tell them apart. The sign bit is
        // tested on its own, for texts such as "-0" and "-0.0000".
        EXPECT_FALSE(std::signbit(value) && value == 0) << "-0 from \"" << t << '"';
    } else {
        // On overflow readNumber must leave its output argument untouched, so the starting value
        // is still there.
        EXPECT_EQ(value, 12345) << '"' << t << '"';
    }
}

class DxfNumberTableTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DxfNumberTableTest, ReadsAsTextToNumber) {
    expectSameAsPlatform(GetParam());
}

// Beside plain numbers the table holds texts with no digits, broken exponents such as "1e+", a
// decimal comma, and values on both sides of the largest float, 3.4028235e38.
INSTANTIATE_TEST_SUITE_P(
    Texts, DxfNumberTableTest,
    ::testing::Values("0", "7", "-7", "+7", "  12.5", "12.5  ", "1.5000", "-0.0000", "-0", ".5",
                      "5.", "-.25", "+.25", ".", "-", "+", "", "   ", "abc", "E5", ".E5", "1e5",
                      "1E+5", "1e-5", "2.5D3", "2.5d-3", "1e", "1e+", "1E+x", "1.2.3", "12,5",
                      "-6,63671875", "0x10", "\t12", "1 2", "007", "00.0070", "123456789012345",
                      "1234567890123456", "12345678901234567890123", "0.1", "0.3",
                      "3.14159265358979", "2.718281828459045235360287",
                      "340282346638528859811704183484516925440", "3.4028235e38", "3.4028236e38",
                      "3.5e38", "1e39", "-1e39", "1e400", "1e-38", "1e-40", "1e-46", "1e-400",
                      "2.22507e-308", "0e999", "1e99999999999", "4.06e7", "40612345.678", "1.7e6",
                      "-1234.5678", "99999.99999", "0.000000000000000000000000001"),
    [](const auto& tested) {
        // The texts hold signs, points and blanks, which GoogleTest does not accept in a test
        // name, so the row's index is used. A row put in the middle renumbers those after it.
        std::string name = "case" + std::to_string(tested.index);
        return name;
    });

// Decimal texts of every shape the rule takes: signs, leading zeros, digits
// either side of the point, exponents with E or D.
TEST(DxfNumberRandomTest, ReadsAsTextToNumber) {
    // The fixed seed repeats the same sequence of draws in each run, so a failing text can be met
    // again.
    std::mt19937 random(20261222u);
    // Gives 0 to most digits. As the result may be empty, texts such as "-", "." and "E" with
    // nothing after it turn up too.
    auto digits = [&](int most) {
        std::string d;
        const int n = static_cast<int>(random() % static_cast<unsigned>(most + 1));
        for (int i = 0; i < n; ++i) {
            d += static_cast<char>('0' + random() % 10);
        }
        return d;
    };
    for (int round = 0; round < 20000; ++round) {
        std::string t = std::string(random() % 3, ' ');
        t += random() % 3 == 0 ? "-" : (random() % 5 == 0 ? "+" : "");
        // Half of the texts may have up to 22 digits before the point, more than a double can hold
        // exactly.
        t += digits(random() % 2 == 0 ? 8 : 22);
        if (random() % 2 == 0) {
            t += "." + digits(12);
        }
        // A quarter of the texts get an exponent of up to two digits, so values reach 1e99 and
        // beyond, and overflow is compared as well as ordinary reading.
        if (random() % 4 == 0) {
            t += std::string(1, "EeDd"[random() % 4]) + (random() % 2 == 0 ? "-" : "") + digits(2);
        }
        expectSameAsPlatform(t);
    }
}

// Texts of up to 15 digits without an exponent, each read as a view into a
// longer line whose following characters are digits too: the value is the
// nearest double, exactly as strtod gives it, and nothing past the view counts.
TEST(DxfNumberViewTest, ReadsTheNearestDoubleOfItsOwnCharactersOnly) {
    std::mt19937 random(1222u);
    // Gives exactly n digits, unlike the helper of the same name in the test above.
    auto digits = [&](int n) {
        std::string d;
        for (int i = 0; i < n; ++i) {
            d += static_cast<char>('0' + random() % 10);
        }
        return d;
    };
    for (int round = 0; round < 50000; ++round) {
        const int whole = static_cast<int>(random() % 16);
        // The fraction takes at most what the whole part leaves of 15 digits: with whole at 12 it
        // is 0 to 3, with whole at 15 it is 0.
        const int fraction = static_cast<int>(random() % static_cast<unsigned>(16 - whole));
        std::string t = random() % 4 == 0 ? "-" : "";
        t += digits(whole);
        // A point is sometimes added with no digits after it, giving texts such as "12." or a lone
        // ".".
        if (fraction > 0 || random() % 3 == 0) {
            t += "." + digits(fraction);
        }
        // With t as "12.5" the line is "7712.59876543210.5E7" and the view, from index 2 and 4
        // long, is "12.5" again. Reading one character too many would give 12.59.
        const std::string line = "77" + t + "9876543210.5E7";
        const std::string_view view = std::string_view(line).substr(2, t.size());
        double value = 12345;
        ASSERT_TRUE(readNumber(view, value)) << t;
        const double expected = std::strtod(t.c_str(), nullptr);
        EXPECT_EQ(value, expected == 0 ? 0.0 : expected) << '"' << t << '"';
    }
}

TEST(DxfRealNumberTest, BeyondTheRealRangeIsTheFailureOverflow) {
    EXPECT_EQ(realNumber("-12.5"), -12.5);
    for (const char* t : {"1e39", "-1e39", "3.5e38"}) {
        try {
            // Reaching the next line means that nothing was thrown, which is itself the failure.
            realNumber(t);
            ADD_FAILURE() << t << " read";
        } catch (const RunFailure& failed) {
            EXPECT_EQ(failed.number, failure::overflow);
        }
    }
}

// A value just inside the float range, -3.4e38, must still be stored. Not-a-number has to end in
// overflow too, although it compares false with both limits.
TEST(DxfCheckedRealTest, NoValueBeyondTheRangeBecomesAnInfinity) {
    EXPECT_EQ(checkedReal(1.5), 1.5f);
    EXPECT_EQ(checkedReal(-3.4e38), -3.4e38f);
    for (const double v : {3.5e38, -3.5e38, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()}) {
        try {
            checkedReal(v);
            ADD_FAILURE() << v << " stored";
        } catch (const RunFailure& failed) {
            EXPECT_EQ(failed.number, failure::overflow);
        }
    }
}

struct WholeCase {
    const char* text;
    int expected; // of wholeNumber(text, 1, 15, -1)
};

class DxfWholeNumberTest : public ::testing::TestWithParam<WholeCase> {};

TEST_P(DxfWholeNumberTest, RoundsToTheNearestAndNeverFails) {
    EXPECT_EQ(wholeNumber(GetParam().text, 1, 15, -1), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DxfWholeNumberTest,
    ::testing::Values(WholeCase{"3", 3}, WholeCase{"15", 15}, WholeCase{"16", -1},
                      WholeCase{"0", -1}, WholeCase{"007", 7}, WholeCase{"3.4", 3},
                      WholeCase{"3.6", 4}, WholeCase{"2.5", 2}, WholeCase{"3.5", 4},
                      WholeCase{"0.5", -1}, WholeCase{"0.51", 1}, WholeCase{"15.5", -1},
                      WholeCase{"15.49", 15}, WholeCase{"-3", -1}, WholeCase{"RED", -1},
                      WholeCase{"1E99", -1}, WholeCase{"1E1", 10}, WholeCase{"", -1},
                      WholeCase{" 4", 4}, WholeCase{"4 ", 4}),
    [](const auto& tested) { return "case" + std::to_string(tested.index); });

void expectSameStoredForm(float value) {
    // Stays empty when floatToMbf throws, which tells a refused value from a stored one.
    std::optional<Cell> general;
    try {
        general = floatToMbf(value);
    } catch (const RunFailure&) {
    }
    try {
        const Cell fast = floatToMbf(value);
        ASSERT_TRUE(general.has_value()) << value << " stored fast only";
        EXPECT_EQ(fast, *general) << value;
    } catch (const RunFailure& failed) {
        EXPECT_EQ(failed.number, failure::overflow);
        EXPECT_FALSE(general.has_value()) << value << " refused fast only";
    }
}

TEST(DxfMbfCellTest, StoresAsFloatToMbfDoes) {
    // 2^127 is about 1.7014e38, so 1.7e38 and 1.8e38 lie on either side of it. 1e-39 and 1e-45 are
    // below the smallest normal float.
    for (const float v :
         {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 3.0f, 45.0f, 780.0f, 1e-38f, 1e-39f, 1e-45f, 1.7e38f,
          1.8e38f, -1.8e38f, std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
          std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        expectSameStoredForm(v);
    }
    std::mt19937 random(77u);
    for (int round = 0; round < 200000; ++round) {
        // Any 32 bits form some float, so the draws include infinities, not-a-numbers and
        // denormals. The cast is needed because the generator's result type may be wider than 32
        // bits, and bit_cast demands equal sizes.
        expectSameStoredForm(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
    }
}

} // namespace
} // namespace quelmar
