// Script files: one that is not a regular file, or has a line longer than
// 1 MB, is refused as a usage fault before any session starts; a trace or
// dump that cannot be written fails the run; and a long session keeps no
// trace lines in memory.

#include "platform/host/script_session.h"
#include "runtime/trace.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_root.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using testing_support::fileBytes;
using testing_support::putFile;
using testing_support::temporaryFilesIn;
using testing_support::TempRoot;

struct ScriptFileCase {
    const char* name;
    void (*make)(const fs::path& at);
    int status;
    const char* message; // a part of the outcome's message
};

class ScriptFileTest : public ::testing::TestWithParam<ScriptFileCase> {
protected:
    TempRoot temp;
};

// The alarm ends a test that hangs in the open of a FIFO.
TEST_P(ScriptFileTest, IsRefusedAsAUsageFaultOrRun) {
    const fs::path script = temp.root / "script.qsc";
    GetParam().make(script);
    ScriptOptions options;
    options.dataRoot = temp.root / "root";
    ::alarm(20);
    const ScriptOutcome outcome = runScriptFile(script, options);
    ::alarm(0);
    EXPECT_EQ(outcome.status, GetParam().status) << outcome.message;
    EXPECT_NE(outcome.message.find(GetParam().message), std::string::npos) << outcome.message;
    EXPECT_EQ(fs::exists(options.dataRoot), GetParam().status != 2)
        << "a refused script starts no session";
}

INSTANTIATE_TEST_SUITE_P(
    Files, ScriptFileTest,
    ::testing::Values(ScriptFileCase{"folder", [](const fs::path& at) { fs::create_directory(at); },
                                     2, "is not a regular file"},
                      ScriptFileCase{"fifo", [](const fs::path& at) { ::mkfifo(at.c_str(), 0600); },
                                     2, "is not a regular file"},
                      ScriptFileCase{"missing", [](const fs::path&) {}, 2,
                                     "cannot read the script"},
                      ScriptFileCase{"lineLongerThanAMegabyte",
                                     [](const fs::path& at) {
                                         putFile(at, "set cursorX 1\n#" +
                                                         std::string(longestScriptLine, 'x'));
                                     },
                                     2, "line 2 of the script"},
                      ScriptFileCase{"lineOfAMegabyte",
                                     [](const fs::path& at) {
                                         putFile(at, "set cursorX 1\n#" +
                                                         std::string(longestScriptLine - 1, 'x') +
                                                         "\r\nset cursorY 2\n");
                                     },
                                     0, ""}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The peak memory, in kilobytes, of a process that runs a session of RECTNG
// reading `moves` pointer moves, without a trace file.
long peakOfSession(const fs::path& root, int moves) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::string source = "run RECTNG\n";
        for (int i = 0; i < moves; ++i) {
            source +=
                "move " + std::to_string(10 + i % 700) + " " + std::to_string(10 + i % 500) + "\n";
        }
        ScriptOptions options;
        options.dataRoot = root;
        ScriptSession session(parseScript(source), options);
        std::_Exit(session.run().status);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "status " << status;
    return usage.ru_maxrss;
}

// A dump that cannot be written fails the session, and the message keeps what
// the session itself ended with.
TEST(ScriptDump, ThatCannotBeWrittenFailsTheRunAndKeepsItsMessage) {
    const std::pair<const char*, std::string> cases[] = {
        {"set entityCount 11\n", "cannot write the dump"},
        {"nonsense\n", "line 1: "},
    };
    for (const auto& [script, part] : cases) {
        SCOPED_TRACE(script);
        TempRoot temp;
        putFile(temp.root / "script.qsc", script);
        ScriptOptions options;
        options.dataRoot = temp.root / "root";
        options.dumpFile = temp.root / "no such folder" / "dump.json";
        const ScriptOutcome outcome = runScriptFile(temp.root / "script.qsc", options);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.message.find(part), std::string::npos) << outcome.message;
        EXPECT_NE(outcome.message.find("cannot write the dump"), std::string::npos)
            << outcome.message;
    }
}

// A trace or dump that the disc has no room for ends the run with status 1
// and says what failed; the file of the run before stays whole, and no
// temporary file is left beside it.
struct FullDiscCase {
    const char* name;
    const char* what; // "trace" or "dump"
    void (*target)(ScriptOptions& options, const fs::path& file);
    bool directive; // written by the script's dump directive, on line 6
};

class ScriptFullDiscTest : public ::testing::TestWithParam<FullDiscCase> {
protected:
    TempRoot temp;
};

TEST_P(ScriptFullDiscTest, FailsTheRunAndKeepsTheOldFile) {
    const fs::path file = temp.root / "out" / "session.out";
    fs::create_directories(file.parent_path());
    const std::string old = "the file of the run before\n";
    putFile(file, old);
    // A box: its trace and the dump are each well over the room left.
    std::string script = "sheet 800 570 40\nrun RECTNG\nclick 100 50\nclick 340 210\nkey F10\n";
    if (GetParam().directive) {
        script += "dump " + quotedText(file.string()) + "\n";
    }
    putFile(temp.root / "script.qsc", script);
    ScriptOptions options;
    options.dataRoot = temp.root / "root";
    GetParam().target(options, file);
    ScriptOutcome outcome;
    {
        const testing_support::FileSizeLimit full(1024);
        outcome = runScriptFile(temp.root / "script.qsc", options);
    }
    EXPECT_EQ(outcome.status, 1) << outcome.message;
    EXPECT_NE(outcome.message.find(std::string(GetParam().directive ? "line 6: " : "") +
                                   "cannot write the " + GetParam().what + " to " + file.string() +
                                   ": disc full writing " + file.string()),
              std::string::npos)
        << outcome.message;
    EXPECT_EQ(fileBytes(file), old);
    EXPECT_TRUE(temporaryFilesIn(file.parent_path()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, ScriptFullDiscTest,
    ::testing::Values(
        FullDiscCase{"trace", "trace",
                     [](ScriptOptions& options, const fs::path& file) { options.traceFile = file; },
                     false},
        FullDiscCase{"dump", "dump",
                     [](ScriptOptions& options, const fs::path& file) { options.dumpFile = file; },
                     false},
        FullDiscCase{"dumpDirective", "dump", [](ScriptOptions&, const fs::path&) {}, true}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Each move traces several engine calls; a session that kept them would grow
// by some 700 bytes a move, where the script's own directives take some 200.
TEST(ScriptSessionMemoryTest, ALongSessionKeepsNoTraceInMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory, so the peak says nothing here";
#endif
    const TempRoot temp;
    const long fewer = peakOfSession(temp.root, 20000);
    const long more = peakOfSession(temp.root, 120000);
    const double bytesPerMove = static_cast<double>(more - fewer) * 1024 / 100000;
    EXPECT_LT(bytesPerMove, 400);
}

} // namespace
} // namespace quelmar
