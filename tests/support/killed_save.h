#pragma once
// The host's Save of a drawing in a process of its own, killed at a chosen
// step: once the job's journal holds that step, before the step is taken.

#include "platform/host/host_actions.h"
#include "runtime/services.h"
#include "runtime/trace.h"
#include "tests/support/recording_engine.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace quelmar::testing_support {

// Saves the table of `drawing` under `title` into the job of the data root
// `root`, killed at the `occurrence`-th step that is `step` or begins with it
// and a blank ("SLOT 2", "RECORD 2"). True when the kill came; false when the
// save ended without reaching the step.
inline bool saveKilledAt(const std::filesystem::path& root, const CommonBlock& drawing,
                         const std::string& title, const std::string& step, int occurrence) {
    const pid_t child = ::fork();
    if (child == 0) {
        // A save waits for no key.
        struct NoKeys : Keyboard {
            void waitForKey() override { std::_Exit(2); }
        } keys;
        CommonBlock common = drawing;
        RecordingEngine engine;
        VirtualClock clock{{2026, 12, 22}, 12 * 3600.0};
        SilentTunePlayer tunes;
        NullTrace trace;
        Platform platform{clock, keys, tunes, trace, root, {}};
        Session session{common, engine, platform};
        DrawingHistory history;
        int seen = 0;
        saveDrawingTitled(session, history, title, [&](const std::string& noted) {
            if ((noted == step || noted.rfind(step + " ", 0) == 0) && ++seen == occurrence) {
                ::kill(::getpid(), SIGKILL);
            }
        });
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
