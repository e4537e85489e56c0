#pragma once
// A scripted session: the host between programs is the script's host
// directives; the running program reads the script's input directives through
// the scripted engine and the keyboard.

#include "library/session.h"
#include "platform/engines/scripted_engine.h"
#include "platform/host/drawing_history.h"
#include "platform/host/script.h"
#include "runtime/services.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quelmar {

struct ScriptOptions {
    std::filesystem::path dataRoot;
    std::filesystem::path dumpFile;  // empty: no dump
    std::filesystem::path traceFile; // empty: no trace is written
    Trace* alsoTraceTo = nullptr;    // another trace that sees every line (a test's, say)
    CalendarDate date{2026, 12, 22};
    double timeOfDay = 12 * 3600.0;
};

struct ScriptOutcome {
    int status = 0; // 0 ran to its end, 1 script error, 3 ended while a program waited
    std::string message;
};

class ScriptSession : private InputSource {
public:
    ScriptSession(std::vector<Directive> directives, const ScriptOptions& options);
    ~ScriptSession() override;

    ScriptOutcome run();

    const CommonBlock& common() const { return block; }
    // The window the engine showed last, for a picture of the final screen.
    EngineWindow visibleWindow() const { return engine.visibleWindow(); }

private:
    class ScriptKeyboard;

    InputEvent nextEvent(int16 x, int16 y) override;
    text nextLine(const text& current) override;
    int16 nextYesNo() override;
    std::string nextKey();
    const Directive& takeInput(const char* wanted, std::initializer_list<const char*> names);

    void hostDirective(const Directive& d);
    void runProgram(const Directive& d);
    void setField(const Directive& d);
    void appendLine(const Directive& d);
    void appendArc(const Directive& d, bool fullCircle);
    void writeRow(const Directive& d);
    void writeRowHex(const Directive& d);
    void setRunningSnap(const Directive& d);
    void finish(ScriptOutcome& outcome);

    std::vector<Directive> directives;
    std::size_t next = 0;
    ScriptOptions options;
    std::string runningProgram;
    bool loggedIn = false;
    CommonBlock block;
    std::unique_ptr<FileTrace> trace;
    std::unique_ptr<ScriptKeyboard> keyboard;
    VirtualClock clock;
    SilentTunePlayer tunes;
    ScriptedEngine engine;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Session> session;
    DrawingHistory history;
    // Set by the directive stopimport: the parts that the next import writes
    // before it is stopped, as Esc stops it in the window (0: in its scan).
    std::optional<int> stopImportAt;
};

// A write at the end of a run that failed (the trace, the dump, a picture):
// the run ends with status 1 unless it already ended with another, and the
// message says what failed beside the session's own.
void addFailedWrite(ScriptOutcome& outcome, const std::string& failed);

// A script line may be as long as this.
inline constexpr std::size_t longestScriptLine = std::size_t{1} << 20;

// Reads a script file into `source`; a usage fault (status 2) when it cannot
// be read, is not a regular file (a folder, a FIFO) or has a line longer than
// longestScriptLine.
std::optional<ScriptOutcome> readScriptFile(const std::filesystem::path& script,
                                            std::string& source);

// Reads the script file and runs it.
ScriptOutcome runScriptFile(const std::filesystem::path& script, const ScriptOptions& options);

} // namespace quelmar
