/*
 * Runs WriteUserLog against a session built over a temporary data root and compares the log file
 * byte for byte. The fixture fills the common block with the names the entries print, and a
 * virtual clock makes their times predictable. The event number picks the entry, the user number
 * picks the file, and each entry is appended. The failure tests change the folder, the drive or
 * the file itself, expect a RunFailure of a given number and then look for stray writes.
 */
#include "library/library.h"
#include "platform/host/installation.h"
#include "runtime/failure.h"
#include "tests/support/recording_engine.h"

#include "tests/support/temp_root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using testing_support::fileBytes;
using testing_support::TempRoot;

class NoKeyboard : public Keyboard {
public:
    // A logic_error is no RunFailure, so a wait for a key would pass the catch clauses below and
    // fail the test.
    void waitForKey() override { throw std::logic_error("the user log waits for no key"); }
};

class UserLogTest : public ::testing::Test {
protected:
    UserLogTest() {
        // The folder has to exist before an entry is written: a missing one is reported as
        // pathNotFound and is not created.
        fs::create_directories(installation);
        common.userDir = "AB";
        common.jobDir = "JOB1";
        common.drawingName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789";
        common.drawingTitle = "PART 1";
        common.closedName = "ABC";
        common.closedTitle = "PART 12";
    }

    fs::path log(const std::string& userNumber) const {
        return installation / ("user" + userNumber + ".log");
    }

    // Members are built from top to bottom: installation needs temp.root, platform needs the clock
    // to the trace, and session needs common, engine and platform. Keep each one below what it is
    // built from.
    TempRoot temp;
    fs::path installation = temp.root / "C" / "QUELMAR";
    CommonBlock common = newInstallationBlock();
    RecordingEngine engine;
    // 47107 seconds after midnight, which the entries print as 13:05:07; the date is printed month
    // first, as 03-09-2026.
    VirtualClock clock{{2026, 3, 9}, 13 * 3600 + 5 * 60 + 7};
    NoKeyboard keyboard;
    SilentTunePlayer tunes;
    NullTrace trace;
    Platform platform{clock, keyboard, tunes, trace, temp.root, {}};
    Session session{common, engine, platform};
};

struct EventCase {
    const char* name;
    int16 event;
    std::string lines;
};

class UserLogEventTest : public UserLogTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(UserLogEventTest, AppendsTheEventsLines) {
    WriteUserLog(session, GetParam().event);
    // Events 0 and 5 are held to this too: they write no line, yet an empty log is left behind.
    ASSERT_TRUE(fs::exists(log("1")));
    EXPECT_EQ(fileBytes(log("1")), GetParam().lines);
    EXPECT_TRUE(engine.calls.empty());
}

// The drawing name of 35 characters is cut to 30; "ABC" is followed by 27
// blanks and the separating blank; "AB" and "JOB1" fill fields of 8.
INSTANTIATE_TEST_SUITE_P(
    Events, UserLogEventTest,
    ::testing::Values(
        EventCase{"loggedIn", 1, "LOGED IN  at 13:05:07 On 03-09-2026\r\n"},
        EventCase{"loggedOff", 2, "LOGED OFF at 13:05:07 On 03-09-2026\r\n"},
        EventCase{"opened", 3,
                  "OPENED ABCDEFGHIJKLMNOPQRSTUVWXYZ1234 PART 1                         from \r\n"
                  "AB      /JOB1     at 13:05:07 on 03-09-2026\r\n"},
        EventCase{"closed", 4,
                  "CLOSED ABC                            PART 12                        from \r\n"
                  "AB      /JOB1     at 13:05:07 on 03-09-2026\r\n"},
        EventCase{"eventZeroWritesNothing", 0, ""}, EventCase{"eventFiveWritesNothing", 5, ""}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(UserLogTest, EntriesFollowWhatTheLogHeld) {
    std::ofstream(log("1"), std::ios::binary) << "EARLIER\r\n";
    WriteUserLog(session, 1);
    // Sixty virtual seconds move the second entry from 13:05:07 to 13:06:07, so each entry reads
    // the clock when it is written.
    clock.wait(60);
    WriteUserLog(session, 2);
    EXPECT_EQ(fileBytes(log("1")), "EARLIER\r\n"
                                   "LOGED IN  at 13:05:07 On 03-09-2026\r\n"
                                   "LOGED OFF at 13:06:07 On 03-09-2026\r\n");
}

TEST_F(UserLogTest, EachUserHasALogOfHisNumber) {
    common.userNumber = "3";
    WriteUserLog(session, 1);
    EXPECT_EQ(fileBytes(log("3")), "LOGED IN  at 13:05:07 On 03-09-2026\r\n");
    EXPECT_FALSE(fs::exists(log("1")));
}

TEST_F(UserLogTest, AMissingInstallationFolderIsPathNotFound) {
    common.homeDirA = "\\ELSEWHERE";
    try {
        WriteUserLog(session, 1);
        // Reached only if the call returns normally; without it a missing failure would pass
        // unnoticed.
        ADD_FAILURE() << "no failure raised";
    } catch (const RunFailure& failed) {
        EXPECT_EQ(failed.number, failure::pathNotFound);
    }
    EXPECT_FALSE(fs::exists(temp.root / "C" / "ELSEWHERE"));
}

// An installation directory named by a native path (a homeDrive set to one by
// a script or a crafted state file) lies outside the data root: the log is
// not written there.
TEST_F(UserLogTest, AnInstallationOutsideTheDataRootIsPathNotFound) {
    const TempRoot outside;
    // The folder exists, so the failure comes from where it lies and not from its absence.
    fs::create_directories(outside.root / "QUELMAR");
    common.homeDrive = outside.root.string();
    try {
        WriteUserLog(session, 1);
        ADD_FAILURE() << "no failure raised";
    } catch (const RunFailure& failed) {
        EXPECT_EQ(failed.number, failure::pathNotFound);
    }
    EXPECT_TRUE(fs::is_empty(outside.root / "QUELMAR"));
    EXPECT_FALSE(fs::exists(outside.root.string() + ":"));
}

// A link planted at the log's name is not followed: its target, outside the
// data root, stays as it was.
TEST_F(UserLogTest, ALinkAtTheLogsNameIsNotFollowed) {
    const TempRoot outside;
    const fs::path target = outside.root / "target.txt";
    testing_support::putFile(target, "keep");
    // The link takes the place of user1.log, the file that event 1 would append to.
    fs::create_symlink(target, log("1"));
    try {
        WriteUserLog(session, 1);
        ADD_FAILURE() << "no failure raised";
    } catch (const RunFailure& failed) {
        EXPECT_EQ(failed.number, failure::writeProtected);
    }
    EXPECT_EQ(fileBytes(target), "keep");
}

} // namespace
} // namespace quelmar
