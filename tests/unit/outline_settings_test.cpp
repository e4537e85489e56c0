// The outline command's gap question: shown and typed in display units, a
// value of 0 or less asked again, an empty answer or the value shown keeping
// the gap.

#include "commands/outline/ofsline_state.h"

#include "tests/support/frame_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quelmar {
namespace {

struct GapCase {
    const char* name;
    std::vector<std::string> answers;
    real32 gap; // mm, afterwards
};

class GapPromptTest : public ::testing::TestWithParam<GapCase>, protected FrameSession {};

// A gap of 5 mm with 2 display units to the millimetre is shown as 10.
TEST_P(GapPromptTest, AsksInDisplayUnits) {
    const GapCase& c = GetParam();
    common.unitFactor = 2;
    common.outlineGap = 5;
    engine.lineAnswers.assign(c.answers.begin(), c.answers.end());
    Ofsline o(session);
    gapPrompt(o);
    EXPECT_TRUE(engine.lineAnswers.empty());
    ASSERT_EQ(engine.fieldsShown.size(), c.answers.size());
    for (const std::string& shown : engine.fieldsShown) {
        EXPECT_EQ(shown, "10      ");
    }
    EXPECT_FLOAT_EQ(common.outlineGap, c.gap);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, GapPromptTest,
    ::testing::Values(GapCase{"newValue", {"15"}, 7.5f},
                      GapCase{"zeroAndNegativeAskAgain", {"0", "-3", "1"}, 0.5f},
                      GapCase{"emptyKeeps", {""}, 5}, GapCase{"valueShownKeeps", {"10"}, 5}),
    [](const ::testing::TestParamInfo<GapCase>& i) { return std::string(i.param.name); });

} // namespace
} // namespace quelmar
