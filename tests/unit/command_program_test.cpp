// The life cycle that the frame runs for every command program from its
// description: which function runs, what its set-up and passes do, how the
// owned fields come back and which exit the program takes, for each way a run
// can end.

#include "frame/command_program.h"
#include "runtime/program_start.h"
#include "tests/support/frame_session.h"
#include "tests/support/temp_root.h"

#include <gtest/gtest.h>

#include <string>

namespace quelmar {
namespace {

using testing_support::TempRoot;

// How a pass ends the run.
enum class PassEnd { leaves, faults, startsTheHost };

// One row of the table. The marker and sub-command go into the common block before the run,
// passEnd picks how the second pass ends, and the remaining fields are the values expected
// afterwards.
struct LifeCycleCase {
    const char* name;
    const char* marker;
    int16 subCommand;
    PassEnd passEnd;
    // What must have happened.
    int setUps, passes;
    const char* moduleName;
    const char* functionName;
    int16 exitCode;
    bool givenBack; // the exit sequence's borrowed field put back
};

// The test body reads its results from the members here: the functions' lambdas count set-ups and
// passes, and the block inside f keeps what the run left in it.
class CommandProgramTest : public ::testing::TestWithParam<LifeCycleCase> {
protected:
    TempRoot temp;
    FrameSession f;
    int setUps = 0, passes = 0;
    bool givenBack = false;

    // The starting values differ from what the run writes, so each outcome can be told apart: a
    // name still "BEFORE" was not set, and 5 and 7 match neither the 1 held during the run nor the
    // 3 a pass writes.
    void SetUp() override {
        f.platform.dataRoot = temp.root;
        f.common.moduleName = "BEFORE";
        f.common.functionName = "BEFORE";
        f.common.arcClassMerge = 5;
        f.common.dimensionActive = 7;
    }

    // The first pass returns with nothing decided, so a count of 2 shows that the frame called the
    // pass again of its own accord.
    void pass(PassEnd end) {
        ++passes;
        f.common.arcClassMerge = 3; // the run may change what it owns
        if (passes < 2) {
            return;
        }
        // Leaving sets a flag and returns normally; the other two ends break out of the pass, and
        // their rows expect no exit sequence.
        switch (end) {
        case PassEnd::leaves:
            f.frame.leaveFlag = leaveValue;
            break;
        case PassEnd::faults:
            // There is no break after this call: it must not return, or control would run on into
            // the start of the host.
            raiseFailure(failure::overflow, "a value beyond the engine range");
        case PassEnd::startsTheHost:
            leaveToHost(f.session);
        }
    }

    // Runs the program and returns the program it handed over to.
    std::string run(const LifeCycleCase& c) {
        f.common.hostMarker = c.marker;
        f.common.subCommand = c.subCommand;
        // The sub-command selects by this number, so a sub-command of 3 finds neither function.
        const CommandFunction repeated{
            .number = 1, .setUp = [this] { ++setUps; }, .pass = [this, &c] { pass(c.passEnd); }};
        // This pass never sets the leave flag, yet one pass is expected: the settings mark alone
        // has to end the run.
        const CommandFunction settings{.number = 2,
                                       .pass =
                                           [this] {
                                               ++passes;
                                               setStep(f.session, "SETTINGS", 20);
                                           },
                                       .settings = true};
        // The hand-over to the next program arrives as a ProgramStart exception, so a normal
        // return from the call is a failure.
        try {
            // The first owned field names a value to give back, 0, while the second names none and
            // is expected to return to what it held before, 7.
            runCommandProgram(
                f.session, f.frame,
                {.moduleName = "TESTER",
                 .functions = {repeated, settings},
                 .ownedFields = {{.field = &CommonBlock::arcClassMerge,
                                  .during = 1,
                                  .givenBack = 0},
                                 {.field = &CommonBlock::dimensionActive, .during = 1}},
                 .exit = ExitSequence{
                     .step = "EXIT", .location = 90, .marksCursor = true, .giveBack = [this] {
                         givenBack = true;
                     }}});
        } catch (const ProgramStart& start) {
            return start.path;
        }
        ADD_FAILURE() << "the program returned";
        return {};
    }
};

TEST_P(CommandProgramTest, RunsTheFunctionAskedForAndGivesBackWhatItOwns) {
    const LifeCycleCase& c = GetParam();
    EXPECT_EQ(run(c), "C:\\QUELMAR\\FRONTDK.EXE");
    EXPECT_EQ(setUps, c.setUps);
    EXPECT_EQ(passes, c.passes);
    EXPECT_EQ(f.common.moduleName, c.moduleName);
    EXPECT_EQ(f.common.functionName, c.functionName);
    EXPECT_EQ(f.common.exitCode, c.exitCode);
    EXPECT_EQ(givenBack, c.givenBack);
    // Sub-command 3 with the right marker counts as started too: no function runs, but
    // arcClassMerge still goes from 5 to 0.
    const bool started = std::string(c.marker) == "QUELMAR";
    // Owned fields: untouched when the block is refused, else given back.
    EXPECT_EQ(f.common.arcClassMerge, started ? 0 : 5);
    EXPECT_EQ(f.common.dimensionActive, 7);
}

// In the first row pass 1 returns early, pass 2 sets the flag, and the exit sequence then names
// its step "EXIT" and calls giveBack. In the last three rows passEnd has no effect, as pass() is
// not called.
INSTANTIATE_TEST_SUITE_P(
    Ends, CommandProgramTest,
    ::testing::Values(LifeCycleCase{"leftByTheUser", "QUELMAR", 1, PassEnd::leaves, 1, 2, "TESTER",
                                    "EXIT", 0, true},
                      LifeCycleCase{"fault", "QUELMAR", 1, PassEnd::faults, 1, 2, "TESTER",
                                    "BEFORE", failure::overflow, false},
                      LifeCycleCase{"leftFromInsideAPass", "QUELMAR", 1, PassEnd::startsTheHost, 1,
                                    2, "TESTER", "BEFORE", 0, false},
                      LifeCycleCase{"settingsOnceWithoutTheExit", "QUELMAR", 2, PassEnd::leaves, 0,
                                    1, "TESTER", "SETTINGS", 0, false},
                      LifeCycleCase{"noSuchFunction", "QUELMAR", 3, PassEnd::leaves, 0, 0, "BEFORE",
                                    "BEFORE", 0, false},
                      LifeCycleCase{"blockNotFromTheHost", "QUELMAr", 1, PassEnd::leaves, 0, 0,
                                    "BEFORE", "BEFORE", 0, false}),
    [](const auto& param) { return std::string(param.param.name); });

// The exit sequence marks the cursor where the user left it.
TEST(CommandProgramExit, MarksTheCursor) {
    FrameSession f;
    f.common.hostMarker = "QUELMAR";
    f.common.subCommand = 1;
    const CommandFunction function{.pass = [&f] {
        f.common.cursorX = 100;
        f.common.cursorY = 50;
        f.frame.leaveFlag = leaveValue;
    }};
    EXPECT_THROW(runCommandProgram(f.session, f.frame,
                                   {.moduleName = "TESTER",
                                    .functions = {function},
                                    .exit = ExitSequence{.step = "EXIT", .marksCursor = true}}),
                 ProgramStart);
    // Stops the test here when no call was recorded, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(f.engine.calls.empty());
    const RecordedCall& last = f.engine.calls.back();
    EXPECT_EQ(last.function, EngineFunction::markPoint);
    // The expected arguments are 40 times the cursor's position: 100 gives 4000 and 50 gives 2000,
    // compared as trace text.
    EXPECT_EQ(last.args[0], "4000");
    EXPECT_EQ(last.args[1], "2000");
}

} // namespace
} // namespace quelmar
