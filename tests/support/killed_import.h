#pragma once
// The DXF import in a process of its own, killed at a chosen call of its
// progress hook: the run cut off at exactly the point where an import that
// was stopped there ended, for comparing the files that the two leave.

#include "commands/dxf/dxf2qlm.h"
#include "library/session.h"
#include "platform/engines/scripted_engine.h"
#include "platform/host/installation.h"
#include "runtime/program_start.h"
#include "runtime/services.h"
#include "runtime/trace.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

namespace quelmar::testing_support {

// Every file of a folder and its subfolders, by its path within the folder,
// with its bytes.
inline std::map<std::string, std::string> folderContents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[std::filesystem::relative(entry.path(), folder).string()] = {
                std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        }
    }
    return files;
}

// Runs DXF2QLM on `drawing` (its block as the import finds it) in the data
// root `root` on `day`, answering its questions with `answers` and then with
// their preset replies, killed at the first call of its progress hook for
// which `killHere` is true. True when the kill came.
inline bool importKilledAt(const std::filesystem::path& root, const CommonBlock& drawing,
                           std::deque<text> answers, CalendarDate day,
                           const std::function<bool(const ImportProgress&)>& killHere,
                           unsigned threads = 0, std::uint64_t sliceBytes = 0) {
    const pid_t child = ::fork();
    if (child == 0) {
        struct Answers : InputSource {
            std::deque<text> lines;
            InputEvent nextEvent(int16, int16) override { std::_Exit(3); }
            text nextLine(const text& current) override {
                if (lines.empty()) {
                    return current;
                }
                text answer = lines.front();
                lines.pop_front();
                return answer;
            }
            int16 nextYesNo() override { std::_Exit(3); }
        } input;
        input.lines = std::move(answers);
        struct AnyKey : Keyboard {
            void waitForKey() override { push("a"); }
        } keys;
        CommonBlock common = drawing;
        ScriptedEngine engine(input, startWindow(common));
        VirtualClock clock{day, 12 * 3600.0};
        SilentTunePlayer tunes;
        NullTrace trace;
        Platform platform{clock, keys, tunes, trace, root, {}};
        platform.importThreads = threads;
        platform.importSliceBytes = sliceBytes;
        Session session{common, engine, platform};
        session.importProgress = [&](const ImportProgress& progress) {
            if (killHere(progress)) {
                ::kill(::getpid(), SIGKILL);
            }
        };
        try {
            runDxf2qlm(session);
        } catch (const ProgramStart&) {
        }
        std::_Exit(0);
    }
    if (child < 0) {
        return false;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace quelmar::testing_support
