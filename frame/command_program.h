#pragma once
// A command program as the frame runs it. Each program describes itself (its
// name, its functions by subCommand, what each function sets up, the COMMON
// fields the run owns, how it leaves) and runCommandProgram carries out the
// life cycle that every command program shares.

#include "frame/frame.h"

#include <functional>
#include <optional>
#include <vector>

namespace quelmar {

// The function of a single-function program: it runs whatever subCommand holds.
inline constexpr int16 anySubCommand = 0;

struct CommandFunction {
    int16 number = anySubCommand; // the subCommand that asks for it
    // Before the first pass: the function's point input, keys and menu bar.
    std::function<void()> setUp = {};
    // One pass of the function, repeated until the leave flag is set. A pass may
    // also leave the program at once (leaveToHost), as a choice abandoned does.
    std::function<void()> pass = {};
    // The settings: one pass, after which the program leaves at once, without
    // its exit sequence.
    bool settings = false;
};

// A COMMON field that the run owns: set to `during` as the run starts (left as
// it is when there is none) and given back however the run ends (left, the
// table full, a fault) as `givenBack`, or as it was before the run.
struct OwnedField {
    int16 CommonBlock::*field = nullptr;
    std::optional<int16> during = std::nullopt;
    std::optional<int16> givenBack = std::nullopt;
};

// What a program does once the user has left its function, before the host is
// started.
struct ExitSequence {
    text step;                           // functionName
    int16 location = 0;                  // the fault-log location of the step
    bool marksCursor = false;            // the cursor position marked with the engine
    std::function<void()> giveBack = {}; // fields only borrowed from the block, put back
};

struct CommandProgram {
    text moduleName;
    // Written as the program starts, before its function is looked up (OFSLINE,
    // MEASLN); otherwise when the function asked for starts.
    bool namedBeforeFunctionCheck = false;
    std::vector<CommandFunction> functions;
    std::vector<OwnedField> ownedFields = {};
    std::optional<ExitSequence> exit = std::nullopt;
};

// Under the error trap: the marker test, the cursor centred, the name, the
// owned fields taken, the function that subCommand asks for (a program without
// it goes back to the host at once), its set-up, its passes until the leave
// flag is set, the exit sequence and the hand-over to the host. Never returns.
[[noreturn]] void runCommandProgram(Session& s, Frame& frame, const CommandProgram& program);

} // namespace quelmar
