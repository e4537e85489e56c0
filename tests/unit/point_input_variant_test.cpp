// The point input as the picking programs (OFSLINE, the fillets) and the
// dimension command have it: the node snap on a button press, the ortho hold
// from the anchor, the cursor limits and button 2 that does not leave; each
// against the frame's own loop, which RECTNG and TRACR keep.

#include "tests/support/frame_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quelmar {
namespace {

// Recorded inputs go through run, and the tests then read what getPoint left in common, frame and
// trace. The line added here is the only drawing content the fixture itself puts in.
class PointInputTest : public ::testing::Test, protected FrameSession {
protected:
    PointInputTest() {
        // A line from (100, 100) to (200, 100) in row 10: its end points are the nodes.
        addLine(100, 100, 200, 100);
    }

    // Replaces the whole input queue, runs one getPoint to its end and requires that it read each
    // input, so a point that ends too early shows up as a leftover. Nothing else is reset: a
    // second run in one test starts from the frame and cursor that the first one left.
    void run(std::vector<RecordedInput> inputs) {
        engine.inputs.assign(inputs.begin(), inputs.end());
        getPoint(session, frame);
        EXPECT_TRUE(engine.inputs.empty()) << "input left unread";
    }

    void expectCursor(real32 x, real32 y) {
        EXPECT_FLOAT_EQ(common.cursorX, x);
        EXPECT_FLOAT_EQ(common.cursorY, y);
    }
};

struct SnapCase {
    const char* name;
    bool pickingAids;
    // In the table only mode 2 goes to the node. From x = 118, mode 1 stays at 118 and mode 3 goes
    // to 120.
    int16 cursorMode;
    // The reach is twenty times its absolute value: 1 and -1 both reach a node 18 away, while 0.5
    // gives 10 and misses one 17 away.
    real32 increment;
    RecordedInput press;
    real32 wantX, wantY;
    long snapSounds;
    bool engineCursorJumps;
};

class SnapOnPressTest : public PointInputTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(SnapOnPressTest, SnapsWithinTwentyIncrementsAndAlwaysSounds) {
    const SnapCase& c = GetParam();
    // Assigns the whole pointInput, so the members not named here go back to their default values.
    frame.pointInput = {.pickingAids = c.pickingAids};
    common.cursorMode = c.cursorMode;
    common.cursorIncrement = c.increment;
    run({c.press});
    expectCursor(c.wantX, c.wantY);
    // The sound tells that a press was tried as a snap, not that a node was found: NodeOutOfReach
    // expects it once although the point stays at 125.
    EXPECT_EQ(trace.count("sound soundSnap"), c.snapSounds);
    // The engine cursor jumps to a node that was found, and stays otherwise.
    EXPECT_EQ(common.engineX, c.engineCursorJumps ? c.wantX * unitsPerMm : c.press.x);
}

// The N key's own reach on the whole sheet is 16 mm, so a node 18 mm away is
// found only by the press.
INSTANTIATE_TEST_SUITE_P(
    Presses, SnapOnPressTest,
    ::testing::Values(
        SnapCase{"NodeInReach", true, 2, 1, click(118, 100), 100, 100, 1, true},
        SnapCase{"NodeOutOfReach", true, 2, 1, click(125, 100), 125, 100, 1, false},
        SnapCase{"NodeOnTheCursor", true, 2, 1, click(100, 100), 100, 100, 1, false},
        SnapCase{"ReachFromTheIncrement", true, 2, 0.5, click(117, 100), 117, 100, 1, false},
        SnapCase{"NegativeIncrement", true, 2, -1, click(118, 100), 100, 100, 1, true},
        SnapCase{"StepMode", true, 1, 1, click(118, 100), 118, 100, 0, false},
        SnapCase{"GridMode", true, 3, 1, click(118, 100), 120, 100, 0, false},
        SnapCase{"SecondButton", true, 2, 1, click(118, 100, 2), 118, 100, 0, false},
        SnapCase{"FramesOwnLoop", false, 2, 1, click(118, 100), 118, 100, 0, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct OrthoCase {
    const char* name;
    real32 x, y; // the point pressed, seen from the anchor (100, 100)
    // The coordinate with the larger offset from the anchor is kept as pressed, and the other one
    // becomes the anchor's 100.
    real32 wantX, wantY;
};

class OrthoTest : public PointInputTest, public ::testing::WithParamInterface<OrthoCase> {
protected:
    // Sets up all that the hold needs. The single tests below take away one condition at a time
    // and expect the point as pressed.
    OrthoTest() {
        frame.pointInput.pickingAids = true;
        frame.pastFirstStep = true;
        frame.orthoOn = 1;
        frame.anchorX = frame.anchorY = 100;
    }
};

TEST_P(OrthoTest, HoldsThePointByItsDirectionFromTheAnchor) {
    const OrthoCase& c = GetParam();
    run({click(c.x, c.y)});
    expectCursor(c.wantX, c.wantY);
}

// The pairs lie just to either side of each diagonal. (200, 199) is 100 across and 99 up from the
// anchor, so x is kept and y becomes 100; (199, 200) is the reverse, so y is kept and x becomes
// 100. No case with an offset lies exactly on a diagonal, so the table does not settle which axis
// wins there.
INSTANTIATE_TEST_SUITE_P(Bands, OrthoTest,
                         ::testing::Values(OrthoCase{"East", 150, 100, 150, 100},
                                           OrthoCase{"Below45", 200, 199, 200, 100}, // 44.7 degrees
                                           OrthoCase{"Above45", 199, 200, 100, 200}, // 45.3
                                           OrthoCase{"North", 100, 150, 100, 150},
                                           OrthoCase{"Below135", 2, 199, 100, 199}, // 134.7
                                           OrthoCase{"Above135", 1, 198, 1, 100},   // 135.3
                                           OrthoCase{"West", 0, 120, 0, 100},       // 168.7
                                           OrthoCase{"Below225", 1, 2, 1, 100},     // 224.7
                                           OrthoCase{"Above225", 2, 1, 100, 1},     // 225.3
                                           OrthoCase{"South", 90, 0, 100, 0},       // 264.3
                                           OrthoCase{"Below315", 198, 1, 100, 1},   // 314.7
                                           OrthoCase{"Above315", 199, 2, 199, 100}, // 315.3
                                           OrthoCase{"OnTheAnchor", 100, 100, 100, 100}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(OrthoTest, TheOKeySwitchesItOnAndOff) {
    frame.orthoOn = 0;
    run({key("O"), click(200, 150)});
    expectCursor(200, 100);
    // The second O switches the hold off only because the state set by the first one outlives its
    // getPoint. If it were lost in between, y would come out as 100 again.
    run({key("O"), click(200, 150)});
    expectCursor(200, 150);
}

TEST_F(OrthoTest, HoldsOnlyPastTheFirstStepAndOnlyInTheVariant) {
    frame.pastFirstStep = false;
    run({click(200, 150)});
    expectCursor(200, 150);
    // Put back before the second half, so that pickingAids is the only condition missing there.
    frame.pastFirstStep = true;
    frame.pointInput.pickingAids = false;
    run({click(200, 150)});
    expectCursor(200, 150);
}

TEST_F(OrthoTest, HoldsAPointTakenWithTheDKey) {
    // Button 0 only moves the cursor, so the input goes on and D takes the point. (160, 130) is 60
    // across and 30 up, so x is kept and y drops to 100: the hold must work on this path as well
    // as on a press.
    run({click(160, 130, 0), key("D")});
    expectCursor(160, 100);
}

struct LimitCase {
    const char* name;
    bool withinLimits;
    std::vector<RecordedInput> inputs;
    real32 wantX, wantY;
};

class CursorLimitTest : public PointInputTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(CursorLimitTest, KeepsTheCursorOnTheDrawingArea) {
    const LimitCase& c = GetParam();
    // These are the upper limits; the lower ones are 0, as BelowZero shows. Each axis is held on
    // its own: MovedBeyondThenD cuts x from 350 to 300 and keeps y at 150.
    common.cursorLimitX = 300;
    common.cursorLimitY = 200;
    frame.pointInput.withinCursorLimits = c.withinLimits;
    // The answer to the question that the X key asks. It changes x alone, so the y of 285 in
    // FramesOwnLoopTyped is not typed, and TypedBeyondThenD cuts that y to 200. Cases without X
    // leave the answer unread, which run does not check.
    engine.lineAnswers = {"500"};
    run(c.inputs);
    expectCursor(c.wantX, c.wantY);
}

INSTANTIATE_TEST_SUITE_P(
    Points, CursorLimitTest,
    ::testing::Values(LimitCase{"Inside", true, {click(150, 150)}, 150, 150},
                      LimitCase{"BeyondBoth", true, {click(350, 250)}, 300, 200},
                      LimitCase{"BelowZero", true, {click(-5, -2)}, 0, 0},
                      LimitCase{"OnTheLimits", true, {click(300, 200)}, 300, 200},
                      LimitCase{"MovedBeyondThenD", true, {click(350, 150, 0), key("D")}, 300, 150},
                      LimitCase{"TypedBeyondThenD", true, {key("X"), key("D")}, 300, 200},
                      LimitCase{"FramesOwnLoop", false, {click(350, 250)}, 350, 250},
                      LimitCase{"FramesOwnLoopTyped", false, {key("X"), key("D")}, 500, 285}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// MEASLN's steps: button 2 plays soundLeave and the input goes on; in the height
// step it also switches the reference point, which puts the cursor on the other
// end of the dimension line.
class SecondButtonTest : public PointInputTest {
protected:
    SecondButtonTest() { frame.pointInput.secondButtonLeaves = false; }
};

TEST_F(SecondButtonTest, AtStartAndEndOnlySounds) {
    // run also requires the second click to be read, which proves that button 2 did not end the
    // input.
    run({click(50, 50, 2), click(60, 70)});
    EXPECT_EQ(frame.leaveFlag, 0);
    EXPECT_EQ(trace.count("sound soundLeave"), 1);
    expectCursor(60, 70);
}

TEST_F(SecondButtonTest, AtHeightTheInputGoesOnFromWhereTheStepPutTheCursor) {
    int switches = 0;
    // Stands in for the height step: odd calls put the cursor at x = 10, even ones at x = 90. It
    // holds a reference to the local counter, so it must not be called after this test body has
    // ended.
    frame.pointInput.secondButton = [this, &switches] {
        ++switches;
        frame.workX = common.cursorX = switches % 2 == 1 ? 10.0f : 90.0f;
        frame.workY = common.cursorY = 20;
        setEngineCursor(session, frame);
    };
    run({click(50, 50, 2), key("D")});
    expectCursor(10, 20);
    // The counter goes on from 1, so these presses are calls 2 and 3: x goes to 90 and back to 10,
    // where D takes it. A press that was dropped would leave 90.
    run({click(50, 50, 2), click(50, 50, 2), key("D")});
    expectCursor(10, 20);
    EXPECT_EQ(switches, 3);
    EXPECT_EQ(trace.count("sound soundLeave"), 3);
    EXPECT_EQ(frame.leaveFlag, 0);
}

// secondButtonLeaves governs button 2 alone, so a hand-over must still set the leave flag while it
// is false.
TEST_F(SecondButtonTest, AHandOverStillLeaves) {
    run({handOver});
    EXPECT_EQ(frame.leaveFlag, leaveValue);
}

TEST_F(PointInputTest, InTheFramesOwnLoopTheSecondButtonLeavesSilently) {
    run({click(50, 50, 2)});
    EXPECT_EQ(frame.leaveFlag, leaveValue);
    EXPECT_EQ(trace.count("sound soundLeave"), 0);
}

} // namespace
} // namespace quelmar
