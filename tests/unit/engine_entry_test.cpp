// The engine entry holds every call's arguments against the kinds of its
// function: int16 for coordinates, sizes, colours, flags and answers, text for
// prompts, messages and status fields, anything where the function leaves an
// argument as scratch. A wrong kind is the failure illegal function call,
// raised before any engine sees the call, so the scripted engine refuses what
// the window engine refuses.

#include "frame/frame.h"
#include "platform/host/installation.h"
#include "runtime/failure.h"
#include "tests/support/failure_of.h"
#include "tests/support/recording_engine.h"
#include "tests/unit/dxf_test_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace quelmar {
namespace {

using testing_support::failureOf;

// The argument kinds of each function, a1 to a4: i int16, t text, - scratch.
struct KindsCase {
    EngineFunction function;
    const char* kinds;
};

const KindsCase kindCases[] = {
    {EngineFunction::getWindow, "iiii"},       {EngineFunction::setWindow, "iiii"},
    {EngineFunction::setPen, "iii-"},          {EngineFunction::drawLine, "iiii"},
    {EngineFunction::drawCircle, "iii-"},      {EngineFunction::arcCentre, "iii-"},
    {EngineFunction::drawArc, "iiii"},         {EngineFunction::xorBox, "iiii"},
    {EngineFunction::textSize, "iii-"},        {EngineFunction::textDirection, "iii-"},
    {EngineFunction::drawText, "tii-"},        {EngineFunction::showText, "tii-"},
    {EngineFunction::showMenuBar, "tii-"},     {EngineFunction::showCoordinates, "tttt"},
    {EngineFunction::showLengthAngle, "ttii"}, {EngineFunction::statusCheck, "---i"},
    {EngineFunction::setCursor, "ii--"},       {EngineFunction::markPoint, "iii-"},
    {EngineFunction::readInput, "iiii"},       {EngineFunction::inputLine, "tt--"},
    {EngineFunction::handOver, "ti--"},        {EngineFunction::showMessage, "t---"},
    {EngineFunction::askYesNo, "ti--"},        {EngineFunction::clearTextWindow, "iiii"},
    {EngineFunction::printAt, "tiii"},
};

// One caller variable of each kind per argument.
struct Variables {
    std::array<int16, 4> whole{};
    std::array<real32, 4> reals{};
    std::array<text, 4> texts{};

    // 'i' an int16, 'r' a real32, 't' a text.
    EngineArg arg(std::size_t i, char kind) {
        if (kind == 'i') {
            return whole[i];
        }
        if (kind == 'r') {
            return reals[i];
        }
        return texts[i];
    }
};

class EngineEntryKinds : public testing::TestWithParam<KindsCase> {
protected:
    // Calls the case's function with the given kinds, 'i', 'r' or 't' per argument.
    void call(const std::string& given) {
        entry.engineCall(selectorField(common, GetParam().function), vars.arg(0, given[0]),
                         vars.arg(1, given[1]), vars.arg(2, given[2]), vars.arg(3, given[3]));
    }

    CommonBlock common = newInstallationBlock();
    RecordingEngine engine;
    testing_support::KeptTrace trace;
    EngineEntry entry{common, engine, trace};
    Variables vars;
};

TEST(EngineEntryKindsTable, CoversEveryFunctionOnce) {
    for (int i = 0; i < engineFunctionCount; ++i) {
        const auto function = static_cast<EngineFunction>(i);
        EXPECT_EQ(std::count_if(std::begin(kindCases), std::end(kindCases),
                                [&](const KindsCase& c) { return c.function == function; }),
                  1)
            << selectorName(function);
    }
}

// Scratch takes any variable: a real32 and a text in turn stand there.
TEST_P(EngineEntryKinds, TheRightKindsReachTheEngineWhateverStandsForScratch) {
    for (const char scratch : {'r', 't'}) {
        std::string given = GetParam().kinds;
        std::replace(given.begin(), given.end(), '-', scratch);
        call(given);
    }
    ASSERT_EQ(engine.calls.size(), 2u);
    EXPECT_EQ(engine.calls[0].function, GetParam().function);
    EXPECT_EQ(trace.lines.size(), 2u);
}

// Each argument that is not scratch in turn gets each wrong kind: a real32 or
// a text for an int16, an int16 or a real32 for a text.
TEST_P(EngineEntryKinds, AWrongKindIsAnIllegalFunctionCallThatNoEngineSees) {
    const std::string kinds = GetParam().kinds;
    for (std::size_t wrong = 0; wrong < 4; ++wrong) {
        if (kinds[wrong] == '-') {
            continue;
        }
        for (const char wrongKind : std::string("irt")) {
            if (wrongKind == kinds[wrong]) {
                continue;
            }
            std::string given = kinds;
            std::replace(given.begin(), given.end(), '-', 'i');
            given[wrong] = wrongKind;
            SCOPED_TRACE("given " + given);
            EXPECT_EQ(failureOf([&] { call(given); }), failure::illegalFunctionCall);
        }
    }
    EXPECT_TRUE(engine.calls.empty());
    EXPECT_TRUE(trace.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryFunction, EngineEntryKinds, testing::ValuesIn(kindCases),
                         [](const testing::TestParamInfo<KindsCase>& param) {
                             return std::string(selectorName(param.param.function)).substr(3);
                         });

// A program under the error trap that draws a line from a real32 x: the scripted
// engine would let the call pass, the entry does not, and the program goes back
// to the host with the failure in the fault log.
void drawFromARealCoordinate(Session& s) {
    runUnderErrorTrap(s, [&] {
        s.common.functionName = "DRAW";
        real32 x1 = 1.5f;
        int16 y1 = 0, x2 = 400, y2 = 400;
        s.engine.engineCall(s.common.selDrawLine, x1, y1, x2, y2);
    });
}

TEST(EngineEntryInASession, ARealForAnInt16EndsTheScriptedProgramWithTheFailure) {
    testing_support::TempRoot root;
    testing_support::QuestionAnswers noInput;
    testing_support::CountingKeyboard keys;
    testing_support::KeptTrace trace;
    testing_support::HeadlessSession run(noInput, keys, trace, root.root);
    run.block.moduleName = "TESTPROG";
    prepareInstallation(root.root, run.block);

    EXPECT_EQ(run.runUntilStart(drawFromARealCoordinate), testing_support::frontdk);
    EXPECT_EQ(run.block.exitCode, failure::illegalFunctionCall);
    // No line for the refused call: the fault log's line and the way back.
    const std::vector<std::string> expected = {
        R"(faultlog " 5, 0,DRAW,TESTPROG,12-22-2026")",
        R"(start "C:\\QUELMAR\\FRONTDK.EXE")",
    };
    EXPECT_EQ(trace.lines, expected);
}

} // namespace
} // namespace quelmar
