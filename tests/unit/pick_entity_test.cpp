// The interactive entity pick through a session: the cursor loop runs on queued
// input, and the pick searches only when a point was digitized, with the box
// sized by the window as it is once the point is taken.

#include "frame/pick_entity.h"
#include "state/attribute_word.h"
#include "tests/support/frame_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quelmar {
namespace {

// What the caller held before the pick, to show when it is kept.
constexpr EntityPick earlier{42, pickedEndOf::secondPoint};

struct PickCase {
    const char* name;
    std::vector<RecordedInput> inputs;
    bool searched;
    int16 pickedRow; // when searched
};

class PickEntityTest : public ::testing::Test, protected FrameSession {
protected:
    PickEntityTest() {
        // A line from (100, 100) to (200, 100) in row 10; the cursor starts 2 mm above it.
        addLine(100, 100, 200, 100);
        common.cursorX = 150;
        common.cursorY = 102;
        frame.pastFirstStep = true; // so that S steps back
    }
};

class PickInputTest : public PickEntityTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickInputTest, SearchesOnlyForADigitizedPoint) {
    const PickCase& c = GetParam();
    engine.inputs.assign(c.inputs.begin(), c.inputs.end());
    EntityPick picked = earlier;
    pickEntity(session, frame, 1, 10, common.entityCount, picked);
    EXPECT_TRUE(engine.inputs.empty());
    const EntityPick want = c.searched ? EntityPick{c.pickedRow, pickedEndOf::none} : earlier;
    EXPECT_EQ(picked.pickedRow, want.pickedRow);
    EXPECT_EQ(picked.pickedEnd, want.pickedEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, PickInputTest,
    ::testing::Values(PickCase{"ClickNearTheLine", {click(150, 103)}, true, 10},
                      PickCase{"ClickFarFromIt", {click(150, 200)}, true, 0},
                      PickCase{"ClickFiveAway", {click(150, 105)}, true, 10},
                      // key 7 halves the window: the box shrinks to 4 mm
                      PickCase{"ZoomInThenClickFiveAway", {key("7"), click(150, 105)}, true, 0},
                      PickCase{"ZoomInThenClickThreeAway", {key("7"), click(150, 103)}, true, 10},
                      PickCase{"DigitizeKeyAtTheCursor", {key("D")}, true, 10},
                      PickCase{"MoveThenClick", {click(400, 400, 0), click(150, 97)}, true, 10},
                      PickCase{"SecondButtonLeaves", {click(150, 103, 2)}, false, 0},
                      PickCase{"HandOverLeaves", {handOver}, false, 0},
                      PickCase{"StepBack", {key("S")}, false, 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PickEntityTest, SearchesUpToTheEndRowGiven) {
    // A line in row 11 that is shown but not yet counted.
    common.entities.setWord(11, 1, packAttributes({1, 1, 1, 1, 0, 1}));
    common.entities.setReal(11, 2, 100);
    common.entities.setReal(11, 3, 103);
    common.entities.setReal(11, 4, 200);
    common.entities.setReal(11, 5, 103);
    EntityPick picked;
    engine.inputs = {click(150, 103)};
    pickEntity(session, frame, 1, 10, common.entityCount, picked);
    EXPECT_EQ(picked.pickedRow, 10);
    engine.inputs = {click(150, 103)};
    pickEntity(session, frame, 1, 10, static_cast<int16>(common.entityCount + 1), picked);
    EXPECT_EQ(picked.pickedRow, 11);
}

class PickWithCircleTest : public PickEntityTest {
protected:
    // A circle of radius 20 about (300, 300) in rows 11 and 12.
    PickWithCircleTest() {
        common.entities.setWord(11, 1, packAttributes({2, 1, 1, 1, 0, 2}));
        common.entities.setReal(11, 2, 320);
        common.entities.setReal(11, 3, 300);
        common.entities.setReal(11, 4, 320);
        common.entities.setReal(11, 5, 300);
        common.entities.setWord(12, 1, packAngleWord(0, 360));
        common.entities.setReal(12, 2, 300);
        common.entities.setReal(12, 3, 300);
        common.entities.setReal(12, 4, 320);
        common.entities.setReal(12, 5, 300);
        common.entityCount = 13;
    }
};

TEST_F(PickWithCircleTest, PassesTheArcTolerance) {
    EntityPick picked;
    engine.inputs = {click(326, 300)};
    pickEntity(session, frame, 2, 5, common.entityCount, picked);
    EXPECT_EQ(picked.pickedRow, 0);
    engine.inputs = {click(326, 300)};
    pickEntity(session, frame, 2, 10, common.entityCount, picked);
    EXPECT_EQ(picked.pickedRow, 11);
}

TEST_F(PickWithCircleTest, SearchesForTheClassThatAKeyOfTheCursorLoopChose) {
    int16 pickClass = 1;
    frame.functionKey = [&pickClass](int16 scan) {
        if (scan == scanCode::f8) {
            pickClass = 2;
        }
    };
    EntityPick picked;
    engine.inputs = {key("F8"), click(320, 301)};
    pickEntity(session, frame, pickClass, 10, common.entityCount, picked);
    EXPECT_EQ(picked.pickedRow, 11);
}

} // namespace
} // namespace quelmar
