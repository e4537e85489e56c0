// The status line's four-decimal text of a number, and the plain text that
// input fields start from.

#include "frame/format_number.h"
#include "frame/plain_number_text.h"

#include <gtest/gtest.h>

namespace quelmar {
namespace {

struct FormatCase {
    float value;
    const char* text;
};

class FormatNumberExamples : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberExamples, ShowsFourDecimals) {
    EXPECT_EQ(formatNumber(GetParam().value), GetParam().text) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    StatusLine, FormatNumberExamples,
    testing::Values(
        // whole numbers gain four zeros and no sign column
        FormatCase{0.0f, "0.0000"}, FormatCase{12.0f, "12.0000"}, FormatCase{-3.0f, "-3.0000"},
        FormatCase{1000000.0f, "1000000.0000"},
        // fewer than four decimals are padded; " .5" only loses its blank, while
        // "-.5" gained its 0
        FormatCase{2.5f, "2.5000"}, FormatCase{12.5f, "12.5000"}, FormatCase{-3.25f, "-3.2500"},
        FormatCase{0.5f, ".5000"}, FormatCase{0.1f, ".1000"}, FormatCase{-0.5f, "-0.5000"},
        FormatCase{-0.25f, "-0.2500"}, FormatCase{1000.12345f, "1000.1230"},
        FormatCase{100000.5f, "100000.5000"},
        // four or more decimals are rounded and start with the sign column
        FormatCase{123.45678f, " 123.4568"}, FormatCase{-123.45678f, "-123.4568"},
        FormatCase{1.0005f, " 1.0005"}, FormatCase{0.0001f, " 0.0001"},
        FormatCase{1.0f / 3.0f, " 0.3333"}, FormatCase{-1.0f / 3.0f, "-0.3333"},
        FormatCase{2.0f / 3.0f, " 0.6667"}, FormatCase{0.33333f, " 0.3333"},
        // an exact half at the fifth decimal goes to the even neighbour:
        // 2344.5 -> 2344, 2345.5 -> 2346, 2346.5 -> 2346, 0.5 -> 0, 1.5 -> 2
        FormatCase{1.23445f, " 1.2344"}, FormatCase{1.23455f, " 1.2346"},
        FormatCase{1.23465f, " 1.2346"}, FormatCase{0.00005f, " 0.0000"},
        FormatCase{0.00015f, " 0.0002"}, FormatCase{0.99985f, " 0.9998"},
        // a rounding carry adds 1 to the whole part
        FormatCase{12.99996f, " 13.0000"}, FormatCase{-12.99996f, "-13.0000"},
        FormatCase{99.99996f, " 100.0000"}, FormatCase{-99.99996f, "-100.0000"},
        FormatCase{0.99996f, " 1.0000"}, FormatCase{-0.99996f, "-1.0000"},
        FormatCase{0.99995f, " 1.0000"},
        // a negative value that rounds to 0 keeps its sign
        FormatCase{-0.00004f, "-0.0000"},
        // negative exponents are written out: " 1E-08" is .00000001, and
        // " 1.2E-07" is .00000012, both 0 to four decimals; " .0000001" is plain
        // already
        FormatCase{1e-8f, " 0.0000"}, FormatCase{-1e-8f, "-0.0000"}, FormatCase{1.2e-7f, " 0.0000"},
        FormatCase{-1.5e-7f, "-0.0000"}, FormatCase{1e-7f, " 0.0000"},
        FormatCase{0x1p-149f, " 0.0000"},
        // positive exponents stay as they print, without the sign column
        FormatCase{1.5e7f, "1.5E+07"}, FormatCase{10000000.0f, "1E+07"},
        FormatCase{-1.5e7f, "-1.5E+07"}, FormatCase{12345678.0f, "1.234568E+07"}));

TEST(PlainNumberText, DropsTheSignColumn) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{1.0f, "1"},
                 {0.5f, ".5"},
                 {10.0f, "10"},
                 {0.0f, "0"},
                 {0.1f, ".1"},
                 {2.25f, "2.25"},
                 {1e7f, "1E+07"},
                 {1.2e-7f, "1.2E-07"},
                 // the minus sign goes with the column: callers pass no negatives
                 {-2.0f, "2"}};
    for (const auto& c : cases) {
        EXPECT_EQ(plainNumberText(c.value), c.text) << c.value;
    }
}

} // namespace
} // namespace quelmar
