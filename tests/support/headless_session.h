#pragma once
// A session without a screen, for running a program to its end: a new
// installation's block, the scripted engine reading the given input, a
// virtual clock on a fixed day, silent tunes, and the caller's keyboard and
// trace.

#include "library/session.h"
#include "platform/engines/scripted_engine.h"
#include "platform/host/installation.h"
#include "runtime/program_start.h"
#include "runtime/services.h"
#include "tests/support/forty_units_block.h"

#include <filesystem>
#include <string>

namespace quelmar::testing_support {

struct HeadlessSession {
    HeadlessSession(InputSource& input, Keyboard& keys, Trace& trace,
                    const std::filesystem::path& dataRoot)
        : engine(input, startWindow(block)), platform{clock, keys, tunes, trace, dataRoot, {}},
          session(block, engine, platform) {}
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // Runs a program until it starts another: the path of that one (empty if
    // it just returned).
    std::string runUntilStart(void (*program)(Session&)) {
        try {
            program(session);
        } catch (const ProgramStart& start) {
            return start.path;
        }
        return {};
    }

    CommonBlock block = fortyUnitsBlock();
    ScriptedEngine engine;
    VirtualClock clock{{2026, 12, 22}, 12 * 3600.0};
    SilentTunePlayer tunes;
    Platform platform;
    Session session;
};

} // namespace quelmar::testing_support
