#include "frame/command_program.h"

namespace quelmar {

namespace {
// The owned fields are given back as this goes out of scope, which the
// hand-over to the host and a fault both unwind through.
class OwnedFields {
public:
    OwnedFields(CommonBlock& block, const std::vector<OwnedField>& fields)
        : c(block), owned(fields) {
        for (const OwnedField& f : owned) {
            before.push_back(c.*f.field);
            if (f.during) {
                c.*f.field = *f.during;
            }
        }
    }
    OwnedFields(const OwnedFields&) = delete;
    OwnedFields& operator=(const OwnedFields&) = delete;
    ~OwnedFields() {
        for (std::size_t i = 0; i < owned.size(); ++i) {
            c.*owned[i].field = owned[i].givenBack.value_or(before[i]);
        }
    }

private:
    CommonBlock& c;
    const std::vector<OwnedField>& owned;
    std::vector<int16> before;
};

const CommandFunction* functionAskedFor(const CommandProgram& program, int16 subCommand) {
    for (const CommandFunction& function : program.functions) {
        if (function.number == anySubCommand || function.number == subCommand) {
            return &function;
        }
    }
    return nullptr;
}

[[noreturn]] void leaveProgram(Session& s, const CommandProgram& program) {
    if (program.exit) {
        const ExitSequence& exit = *program.exit;
        setStep(s, exit.step, exit.location);
        if (exit.marksCursor) {
            markPoint(s, s.common.cursorX, s.common.cursorY);
        }
        if (exit.giveBack) {
            exit.giveBack();
        }
    }
    leaveToHost(s);
}
} // namespace

void runCommandProgram(Session& s, Frame& frame, const CommandProgram& program) {
    runUnderErrorTrap(s, [&s, &frame, &program] {
        CommonBlock& c = s.common;
        startUp(s, frame);
        if (program.namedBeforeFunctionCheck) {
            c.moduleName = program.moduleName;
        }
        const OwnedFields owned(c, program.ownedFields);
        const CommandFunction* function = functionAskedFor(program, c.subCommand);
        // A function the program does not have would repeat nothing for ever.
        if (function == nullptr) {
            leaveToHost(s);
        }
        c.moduleName = program.moduleName;
        if (function->setUp) {
            function->setUp();
        }
        if (function->settings) {
            function->pass();
            leaveToHost(s);
        }
        // A pass is one operation of most functions, and so one step of the
        // host's Undo; functions that repeat an operation within a pass mark
        // each one themselves.
        while (frame.leaveFlag == 0) {
            beginDrawingStep(s);
            function->pass();
        }
        leaveProgram(s, program);
    });
}

} // namespace quelmar
