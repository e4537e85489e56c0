// An import killed at moments spread over its whole run, each time again from
// the same start: a job that already holds an earlier import of the same file
// (three parts with pen 3, saved on one day), re-imported from a new version
// (four parts with pen 5, saved on the next day). After each kill and the next
// start of the import: every directory record names a whole drawing file of
// the size it records, a record of the new day holds a new part and a record
// of the old day an old one, no drawing file is left without its record, no
// temporary file is left, and the next start says how many parts the cut-off
// run wrote.

#include "library/drawing_files.h"
#include "runtime/record_file.h"
#include "tests/unit/dxf_test_session.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using testing_support::CountingKeyboard;
using testing_support::DxfSession;
using testing_support::entitiesSection;
using testing_support::fileBytes;
using testing_support::HeadlessSession;
using testing_support::KeptTrace;
using testing_support::linesWithColour;
using testing_support::QuestionAnswers;

constexpr CalendarDate oldDay{2026, 12, 20}, newDay{2026, 12, 21};

// One import of C:\DXF\PLAN.DXF on the given day, in a process of its own,
// killed `delay` after it started; a delay longer than the run lets it end.
void importInChild(const fs::path& root, CalendarDate day, std::chrono::microseconds delay) {
    const pid_t child = ::fork();
    if (child == 0) {
        QuestionAnswers input;
        input.answers = {"PLAN", "C:\\DXF"};
        CountingKeyboard keys;
        NullTrace trace;
        HeadlessSession session(input, keys, trace, root);
        session.clock = VirtualClock(day, 12 * 3600.0);
        session.runUntilStart(runDxf2qlm);
        std::_Exit(0);
    }
    ASSERT_GT(child, 0);
    const auto deadline = std::chrono::steady_clock::now() + delay;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return;
        }
        std::this_thread::yield();
    }
}

text fieldOf(const RecordBytes& record, directory::Field field) {
    text value = directory::fieldText(record, field);
    value.erase(value.find_last_not_of(' ') + 1);
    return value;
}

class DxfKillTest : public ::testing::Test {
protected:
    DxfKillTest() {
        // Colour 4, cyan, is pen 3; colour 6, magenta, pen 5.
        d.putDxf("PLAN.DXF", linesWithColour(3 * 5991 - 100, 4));
        importInChild(d.temp.root, oldDay, std::chrono::seconds(30));
        d.putDxf("PLAN.DXF", linesWithColour(4 * 5991 - 100, 6));
        fs::copy(d.jobFolder(), saved);
    }
    ~DxfKillTest() override {
        std::error_code ignored;
        fs::remove_all(saved, ignored);
    }

    void restoreJob() {
        fs::remove_all(d.jobFolder());
        fs::copy(saved, d.jobFolder());
    }

    // The next start: the import is started and left at its first question.
    std::vector<std::string> nextStart() {
        d.trace.lines.clear();
        EXPECT_EQ(d.run({""}), testing_support::frontdk);
        std::vector<std::string> messages;
        for (const std::string& line : d.trace.lines) {
            if (line.rfind("selShowMessage ", 0) == 0) {
                messages.push_back(line);
            }
        }
        return messages;
    }

    // Checks the job as the next start left it; the number of new parts.
    int checkJob(const std::string& after) {
        SCOPED_TRACE(after);
        const RecordFile directoryFile(d.jobFolder() / "DIRECT.DAT", directory::recordLength,
                                       RecordFile::Opening::existing, ' ');
        const long last = std::stol(fieldOf(directoryFile.read(1), directory::size));
        int newParts = 0;
        std::vector<bool> recorded(static_cast<std::size_t>(last) + 1, false);
        for (long slot = 2; slot <= last; ++slot) {
            const RecordBytes record = directoryFile.read(slot);
            if (fieldOf(record, directory::name).empty()) {
                continue;
            }
            recorded[static_cast<std::size_t>(slot)] = true;
            const std::string drawing = fileBytes(d.jobFolder() / (std::to_string(slot) + ".DRW"));
            EXPECT_EQ(std::to_string(drawing.size()), fieldOf(record, directory::size))
                << "record " << slot;
            const bool isNew = fieldOf(record, directory::date) == "21-12-26";
            newParts += isNew ? 1 : 0;
            // Byte 1 of row 10's word: 15 x line type + pen.
            EXPECT_EQ(drawing.size() > 9 * 20 + 1 ? static_cast<int>(drawing[9 * 20 + 1]) : -1,
                      15 + (isNew ? 5 : 3))
                << "record " << slot << " of " << fieldOf(record, directory::date);
        }
        for (long slot = last + 1; slot <= directoryFile.recordCount(); ++slot) {
            EXPECT_EQ(fieldOf(directoryFile.read(slot), directory::name), "")
                << "record " << slot << " lies beyond the count";
        }
        for (const auto& entry : fs::directory_iterator(d.jobFolder())) {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
            if (entry.path().extension() == ".DRW") {
                const long slot = std::stol(entry.path().stem().string());
                EXPECT_TRUE(slot <= last && recorded[static_cast<std::size_t>(slot)])
                    << name << " has no record";
            }
        }
        return newParts;
    }

    DxfSession d;
    fs::path saved = d.temp.root / "saved-job";
};

TEST_F(DxfKillTest, LeavesWholeRecordedPartsAndTheNextStartSaysWhichWereWritten) {
    ASSERT_EQ(checkJob("the earlier import"), 0);
    const auto started = std::chrono::steady_clock::now();
    importInChild(d.temp.root, newDay, std::chrono::seconds(30));
    const auto run = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    EXPECT_TRUE(nextStart().empty());
    ASSERT_EQ(checkJob("a whole re-import"), 4);

    constexpr int kills = 24;
    for (int k = 0; k < kills; ++k) {
        restoreJob();
        const auto delay = run * k / kills;
        importInChild(d.temp.root, newDay, delay);
        const bool cutOff = !fileBytes(d.jobFolder() / "IMPORT.LCK").empty();
        const std::vector<std::string> messages = nextStart();
        const int newParts = checkJob("a kill after " + std::to_string(delay.count()) + " us");
        if (!cutOff) {
            EXPECT_TRUE(messages.empty());
            continue;
        }
        const std::string wrote =
            newParts == 0   ? "before it wrote a part."
            : newParts == 1 ? "after it wrote part 1."
                            : "after it wrote parts 1 to " + std::to_string(newParts) + ".";
        EXPECT_EQ(messages,
                  std::vector<std::string>{"selShowMessage \"The import of PLAN.DXF was cut off " +
                                           wrote + "\" 0 0 0"});
        EXPECT_TRUE(fileBytes(d.jobFolder() / "IMPORT.LCK").empty());
    }
}

} // namespace
} // namespace quelmar
