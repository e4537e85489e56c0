/*
 * Runs a program's body and turns an uncaught failure into a log line, an exit code and a return
 * to the host. A body that ends normally leaves by the same leaveToHost, so control does not come
 * back to the caller.
 */
#include "frame/frame.h"
#include "library/start_program.h"
#include "runtime/dos_paths.h"
#include "runtime/number_forms.h"

namespace quelmar {

namespace {
// A failure marked currentStep carries no place of its own, so the session's stepLocation is
// logged instead.
std::string faultLogLine(Session& s, const RunFailure& fault) {
    const int16 location = fault.location != failure::currentStep ? fault.location : s.stepLocation;
    return integerText(fault.number) + "," + integerText(location) + "," + s.common.functionName +
           "," + s.common.moduleName + "," + dateText(s.os.clock.today());
}

// A fault log that cannot be written must not stop the way back to the host,
// so a failure here is only traced.
void appendFaultLog(Session& s, const std::string& line) {
    try {
        appendTextLine(mapDosPath(s.os.dataRoot, faultLogPath(s.common)), line);
        s.os.trace.write("faultlog " + quotedText(line));
    } catch (const RunFailure&) {
        s.os.trace.write("faultlog-unwritten " + quotedText(line));
    }
}

[[noreturn]] void errorTrap(Session& s, const RunFailure& fault) {
    appendFaultLog(s, faultLogLine(s, fault));
    CommonBlock& c = s.common;
    c.exitCode = fault.number;
    // The entity count is raised here but not lowered: committedCount 12 with entityCount 10 gives
    // 12, while 10 with 12 leaves 12.
    if (c.committedCount > c.entityCount) {
        c.entityCount = c.committedCount;
    }
    c.inputState = 1;
    leaveToHost(s);
}
} // namespace

void runUnderErrorTrap(Session& s, const std::function<void()>& body) {
    try {
        body();
    } catch (const RunFailure& fault) {
        errorTrap(s, fault);
    }
    leaveToHost(s);
}

} // namespace quelmar
