// The function keys that every program shares, as a program's own key routine
// hands them over: what each does to the frame and the COMMON block, and that
// the others are left to the program.

#include "tests/support/frame_session.h"

#include <gtest/gtest.h>

#include <string>

namespace quelmar {
namespace {

struct FunctionKeyCase {
    const char* name;
    int16 scan;
    bool shared;
    int optionRuns;
    int16 wantCursorMode;
    int16 wantLeaveFlag;
    long modeSounds;
};

class SharedFunctionKeyTest : public ::testing::Test,
                              protected FrameSession,
                              public ::testing::WithParamInterface<FunctionKeyCase> {};

TEST_P(SharedFunctionKeyTest, HandlesF1F4AndF10Only) {
    const FunctionKeyCase& c = GetParam();
    common.cursorMode = 3;
    int optionRuns = 0;
    EXPECT_EQ(sharedFunctionKey(session, frame, c.scan, [&optionRuns] { ++optionRuns; }), c.shared);
    EXPECT_EQ(optionRuns, c.optionRuns);
    EXPECT_EQ(common.cursorMode, c.wantCursorMode);
    EXPECT_EQ(frame.leaveFlag, c.wantLeaveFlag);
    EXPECT_EQ(frame.pointDone, c.wantLeaveFlag == leaveValue ? 1 : 0);
    EXPECT_EQ(trace.count("sound soundMode"), c.modeSounds);
}

INSTANTIATE_TEST_SUITE_P(Keys, SharedFunctionKeyTest,
                         ::testing::Values(FunctionKeyCase{"F1", scanCode::f1, true, 1, 3, 0, 0},
                                           // after mode 3 comes mode 1
                                           FunctionKeyCase{"F4", scanCode::f4, true, 0, 1, 0, 1},
                                           FunctionKeyCase{"F10", scanCode::f10, true, 0, 3,
                                                           leaveValue, 0},
                                           FunctionKeyCase{"F6", scanCode::f6, false, 0, 3, 0, 0},
                                           FunctionKeyCase{"F9", 67, false, 0, 3, 0, 0}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace quelmar
