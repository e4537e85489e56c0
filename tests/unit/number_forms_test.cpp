// How the platform prints and reads numbers and narrows them to 16-bit integers.

#include "runtime/failure.h"
#include "runtime/number_forms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace quelmar {
namespace {

template <typename Call> void expectOverflow(Call call, const std::string& what) {
    try {
        call();
        ADD_FAILURE() << what << " gave no failure";
    } catch (const RunFailure& f) {
        EXPECT_EQ(f.number, failure::overflow) << what;
    }
}

struct PrintCase {
    float value;
    const char* text;
};

class ShortRealTextExamples : public testing::TestWithParam<PrintCase> {};

TEST_P(ShortRealTextExamples, PrintsSevenSignificantDigits) {
    EXPECT_EQ(shortRealText(GetParam().value), GetParam().text) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    PrintedForms, ShortRealTextExamples,
    testing::Values(
        // whole numbers have no point; the sign column is a blank or "-"
        PrintCase{0.0f, " 0"}, PrintCase{-0.0f, " 0"}, PrintCase{12.0f, " 12"},
        PrintCase{-3.0f, "-3"}, PrintCase{100000.5f, " 100000.5"}, PrintCase{-1234.5f, "-1234.5"},
        // no 0 before the point
        PrintCase{0.5f, " .5"}, PrintCase{-0.25f, "-.25"},
        // rounding works on the float's exact value: 0.1f is 0.100000001490116...
        PrintCase{0.1f, " .1"}, PrintCase{1.0f / 3.0f, " .3333333"},
        PrintCase{2.0f / 3.0f, " .6666667"}, PrintCase{123.4567f, " 123.4567"},
        // 0.0001f is 9.99999975e-05, which rounds up to a single digit
        PrintCase{0.0001f, " .0001"},
        // seven digit positions, leading zeros after the point included
        PrintCase{1e-7f, " .0000001"}, PrintCase{1.2e-7f, " 1.2E-07"},
        PrintCase{0.0000123f, " .0000123"}, PrintCase{0.00001234f, " 1.234E-05"},
        PrintCase{1e-8f, " 1E-08"}, PrintCase{1.5e-7f, " 1.5E-07"}, PrintCase{-1e-8f, "-1E-08"},
        PrintCase{1000000.0f, " 1000000"}, PrintCase{1234567.0f, " 1234567"},
        PrintCase{10000000.0f, " 1E+07"}, PrintCase{12345678.0f, " 1.234568E+07"},
        PrintCase{-15000000.0f, "-1.5E+07"},
        // 13 - 2^-20 is 12.99999904...: the rounding carries into a new whole number
        PrintCase{0x1.9ffffep3f, " 13"},
        // 19999998 rounds to 2000000 times ten, which needs an eighth digit
        PrintCase{19999998.0f, " 2E+07"},
        // 9999999.5 has no float of its own: the literal is 10000000
        PrintCase{9999999.5f, " 1E+07"}, PrintCase{9999999.0f, " 9999999"},
        // an exact tie at the eighth digit goes to the even neighbour
        PrintCase{12345665.0f, " 1.234566E+07"}, PrintCase{12345675.0f, " 1.234568E+07"},
        // the ends of the float range: 3.40282347e38 and 2^-149 = 1.40129846e-45
        PrintCase{std::numeric_limits<float>::max(), " 3.402823E+38"},
        PrintCase{0x1p-149f, " 1.401298E-45"}));

TEST(ShortRealText, ValuesWithoutAFiniteFormAreTheFailureOverflow) {
    for (float v : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()}) {
        expectOverflow([v] { shortRealText(v); }, std::to_string(v));
    }
}

TEST(IntegerText, LeadingBlankWhenNotNegative) {
    const struct {
        long value;
        const char* text;
    } cases[] = {{5, " 5"}, {-5, "-5"}, {0, " 0"}, {32767, " 32767"}, {-100000, "-100000"}};
    for (const auto& c : cases) {
        EXPECT_EQ(integerText(c.value), c.text) << c.value;
    }
}

struct ReadCase {
    const char* text;
    float value;
};

class TextToNumberExamples : public testing::TestWithParam<ReadCase> {};

TEST_P(TextToNumberExamples, ReadsTheLongestNumberAtTheStart) {
    EXPECT_EQ(textToNumber(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    ReadForms, TextToNumberExamples,
    testing::Values(ReadCase{"  12.5abc", 12.5f}, ReadCase{"-3", -3.0f}, ReadCase{"+.5", 0.5f},
                    ReadCase{"1e3", 1000.0f}, ReadCase{"2D-2", 0.02f}, ReadCase{"1d2", 100.0f},
                    ReadCase{"   -12.5E+2x", -1250.0f}, ReadCase{".5e1", 5.0f},
                    ReadCase{"0.1", 0.1f},
                    // no digits
                    ReadCase{"abc", 0.0f}, ReadCase{"", 0.0f}, ReadCase{".", 0.0f},
                    ReadCase{"-", 0.0f}, ReadCase{"- 5", 0.0f}, ReadCase{"-.e5", 0.0f},
                    // reading stops at the first character that cannot belong
                    ReadCase{"1.2.3", 1.2f}, ReadCase{"12 34", 12.0f}, ReadCase{"1e", 1.0f},
                    ReadCase{"1e+", 1.0f}, ReadCase{"1E-x", 1.0f}, ReadCase{"7Dx", 7.0f},
                    ReadCase{"1e2.5", 100.0f},
                    // status-line texts read back
                    ReadCase{" 0.3333", 0.3333f}, ReadCase{"-0.0000", 0.0f},
                    // the largest float, and a value too small for one
                    ReadCase{"3.4028234e38", std::numeric_limits<float>::max()},
                    ReadCase{"1e-50", 0.0f}));

TEST(TextToNumber, NoNegativeZero) {
    EXPECT_FALSE(std::signbit(textToNumber("-0.0")));
}

TEST(TextToNumber, MagnitudesBeyondTheFloatRangeAreTheFailureOverflow) {
    for (const char* t :
         {"1e39", "-1e39", "3.5e38", "1D40", "99999999999999999999999999999999999999999"}) {
        expectOverflow([t] { textToNumber(t); }, t);
    }
}

struct RoundCase {
    double value;
    int rounded;
};

class NearestInt16Examples : public testing::TestWithParam<RoundCase> {};

TEST_P(NearestInt16Examples, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(nearestInt16(GetParam().value), GetParam().rounded) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Rounding, NearestInt16Examples,
                         testing::Values(RoundCase{0.0, 0}, RoundCase{0.5, 0}, RoundCase{1.5, 2},
                                         RoundCase{2.5, 2}, RoundCase{3.5, 4}, RoundCase{-0.5, 0},
                                         RoundCase{-1.5, -2}, RoundCase{-2.5, -2},
                                         RoundCase{-3.5, -4}, RoundCase{2.4999999, 2},
                                         RoundCase{2.5000001, 3}, RoundCase{-2.6, -3},
                                         RoundCase{-2.4, -2}, RoundCase{32767.4, 32767},
                                         RoundCase{-32767.5, -32768}, RoundCase{-32768.5, -32768}));

TEST(NearestInt16, ResultsBeyondSixteenBitsAreTheFailureOverflow) {
    for (double v :
         {32767.5, 32768.0, -32768.6, -32769.0, 1e10, -1e300,
          std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        expectOverflow([v] { nearestInt16(v); }, std::to_string(v));
    }
}

TEST(CheckedInt16, KeepsTheRangeAndFailsOutsideIt) {
    for (long v : {0L, 1L, -1L, 32767L, -32768L}) {
        EXPECT_EQ(checkedInt16(v), v);
    }
    for (long v : {32768L, -32769L, 65536L, -100000L}) {
        expectOverflow([v] { checkedInt16(v); }, std::to_string(v));
    }
}

} // namespace
} // namespace quelmar
