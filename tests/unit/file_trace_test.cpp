// The file trace on a disc that fills while the session runs: the session goes
// on (every line still reaches the trace beside it), finish() tells what
// failed, and the file holds either the old trace (written at the end) or the
// lines up to the failure (written line by line).

#include "runtime/trace.h"

#include "tests/support/file_size_limit.h"
#include "tests/support/recording_trace.h"
#include "tests/support/temp_root.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using testing_support::fileBytes;
using testing_support::putFile;
using testing_support::temporaryFilesIn;
using testing_support::TempRoot;

constexpr int lines = 200;                                 // more than the buffer of the file holds
const std::string line = "selDrawLine 800 1200 2400 1200"; // 31 bytes with its end
constexpr rlim_t room = 310;                               // ten lines

struct FullDiscCase {
    const char* name;
    FileTrace::Flushing flushing;
    bool oldTraceKept; // else the first ten lines are there
};

class FileTraceFullDiscTest : public ::testing::TestWithParam<FullDiscCase> {
protected:
    TempRoot temp;
    fs::path file = temp.root / "session.trace";
};

TEST_P(FileTraceFullDiscTest, TellsTheFailureAtTheEnd) {
    const std::string old = "the trace of the session before\n";
    putFile(file, old);
    RecordingTrace beside;
    FileTrace trace(file, GetParam().flushing, &beside);
    std::string told;
    {
        const testing_support::FileSizeLimit full(room);
        for (int i = 0; i < lines; ++i) {
            trace.write(line);
        }
        try {
            trace.finish();
        } catch (const std::runtime_error& failed) {
            told = failed.what();
        }
    }
    EXPECT_EQ(beside.lines.size(), static_cast<std::size_t>(lines));
    EXPECT_EQ(told, "cannot write the trace to " + file.string() + ": disc full writing " +
                        file.string());
    std::string upToTheFailure;
    for (int i = 0; i < 10; ++i) {
        upToTheFailure += line + "\n";
    }
    EXPECT_EQ(fileBytes(file), GetParam().oldTraceKept ? old : upToTheFailure);
    EXPECT_TRUE(temporaryFilesIn(temp.root).empty());
}

INSTANTIATE_TEST_SUITE_P(Flushing, FileTraceFullDiscTest,
                         ::testing::Values(FullDiscCase{"atEnd", FileTrace::Flushing::atEnd, true},
                                           FullDiscCase{"eachLine", FileTrace::Flushing::eachLine,
                                                        false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Written at the end, the trace file is the old one until finish() puts the
// new one in its place.
TEST(FileTrace, WrittenAtTheEndReplacesTheOldTraceOnlyWhenFinished) {
    const TempRoot temp;
    const fs::path file = temp.root / "session.trace";
    putFile(file, "old\n");
    FileTrace trace(file, FileTrace::Flushing::atEnd);
    trace.write("first");
    trace.write("second");
    EXPECT_EQ(fileBytes(file), "old\n");
    trace.finish();
    EXPECT_EQ(fileBytes(file), "first\nsecond\n");
    EXPECT_TRUE(temporaryFilesIn(temp.root).empty());
}

TEST(FileTrace, AFileThatCannotBeMadeIsToldByCheck) {
    const TempRoot temp;
    const fs::path file = temp.root / "no such folder" / "session.trace";
    for (const auto flushing : {FileTrace::Flushing::atEnd, FileTrace::Flushing::eachLine}) {
        FileTrace trace(file, flushing);
        trace.write("first");
        EXPECT_THROW(trace.check(), std::runtime_error);
        EXPECT_THROW(trace.finish(), std::runtime_error);
    }
}

} // namespace
} // namespace quelmar
