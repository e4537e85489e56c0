// The interactive entity pick through a session: the cursor loop runs on queued
// input, and the pick searches only when a point was digitized, with the box
// sized by the window as it is once the point is taken.

#include "frame/pick_entity.h"
#include "platform/engines/pc_keys.h"
#include "platform/host/installation.h"
#include "state/attribute_word.h"
#include "tests/support/recording_engine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace quelmar {
namespace {

// The recording engine with a visible window that the window calls read and set.
// Input that runs out fails the test instead of repeating the last event for ever.
class WindowedEngine : public RecordingEngine {
public:
    void call(EngineFunction function, const EngineArgs& args) override {
        if (function == EngineFunction::readInput && inputs.empty()) {
            ADD_FAILURE() << "the pick read more input than the test queued";
            throw std::runtime_error("input exhausted");
        }
        if (function == EngineFunction::getWindow) {
            args.a1.setInt16(xMin);
            args.a2.setInt16(yMin);
            args.a3.setInt16(xMax);
            args.a4.setInt16(yMax);
        }
        if (function == EngineFunction::setWindow) {
            xMin = args.a1.toInt16();
            yMin = args.a2.toInt16();
            xMax = args.a3.toInt16();
            yMax = args.a4.toInt16();
        }
        RecordingEngine::call(function, args);
    }

    // The whole sheet, as at start: one hundredth of its width is 8 mm.
    int16 xMin = 0, yMin = 0, xMax = 32000, yMax = 22800;
};

class NoKeyboard : public Keyboard {
public:
    void waitForKey() override { throw std::runtime_error("the pick waited for a key"); }
};

constexpr int16 unitsPerMm = 40;

RecordedInput click(real32 x, real32 y, int16 button = 1) {
    return {static_cast<int16>(x * unitsPerMm), static_cast<int16>(y * unitsPerMm), button, 1};
}

RecordedInput key(const char* name) {
    const PcKey k = *pcKeyByName(name);
    return {k.code, k.scan, 0, 2};
}

constexpr RecordedInput handOver{0, 0, 0, 4};

// What the caller held before the pick, to show when it is kept.
constexpr EntityPick earlier{42, pickedEndOf::secondPoint};

struct PickCase {
    const char* name;
    std::vector<RecordedInput> inputs;
    bool searched;
    int16 pickedRow; // when searched
};

class PickEntityTest : public ::testing::Test {
protected:
    PickEntityTest() {
        // A line from (100, 100) to (200, 100) in row 10; the cursor starts 2 mm above it.
        common.entities.setWord(10, 1, packAttributes({1, 1, 1, 1, 0, 1}));
        common.entities.setReal(10, 2, 100);
        common.entities.setReal(10, 3, 100);
        common.entities.setReal(10, 4, 200);
        common.entities.setReal(10, 5, 100);
        common.entityCount = 11;
        common.cursorX = 150;
        common.cursorY = 102;
        frame.pastFirstStep = true; // so that S steps back
    }

    CommonBlock common = newInstallationBlock();
    WindowedEngine engine;
    VirtualClock clock{{2024, 3, 1}, 0.0};
    NoKeyboard keyboard;
    SilentTunePlayer tunes;
    NullTrace trace;
    Platform platform{clock, keyboard, tunes, trace, {}, {}};
    Session session{common, engine, platform};
    Frame frame;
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

TEST_F(PickEntityTest, PassesTheArcTolerance) {
    // A circle of radius 20 about (300, 300) in rows 11 and 12.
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
    EntityPick picked;
    engine.inputs = {click(326, 300)};
    pickEntity(session, frame, 2, 5, common.entityCount, picked);
    EXPECT_EQ(picked.pickedRow, 0);
    engine.inputs = {click(326, 300)};
    pickEntity(session, frame, 2, 10, common.entityCount, picked);
    EXPECT_EQ(picked.pickedRow, 11);
}

} // namespace
} // namespace quelmar
