/*
 * Maps program names to functions in this process and chains them as one DOS program starting
 * another. runUntilHost calls a program's body; a body that starts another program throws
 * ProgramStart, whose path is cut down to an upper-case file name and looked up as the next body.
 * The loop ends when FRONTDK.EXE is started or when a body simply returns. A path or name that
 * leads to no program ends it with LaunchRefused.
 */
#include "platform/host/launcher.h"

#include "commands/box/rectng.h"
#include "commands/circle/circlr.h"
#include "commands/dimension/measln.h"
#include "commands/dxf/dxf2qlm.h"
#include "commands/fillet/fillet.h"
#include "commands/lettrs/lettrs.h"
#include "commands/line/tracr.h"
#include "commands/modify/modify.h"
#include "commands/outline/ofsline.h"
#include "commands/symbol/symplc.h"
#include "library/start_program.h"
#include "platform/host/stand_ins.h"
#include "runtime/program_start.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>

namespace quelmar {

namespace {
struct KnownProgram {
    const char* name;
    ProgramBody body;
};

std::span<const KnownProgram> commandPrograms() {
    // The table is static because the returned span only points at it and is used after this
    // function has returned.
    static const auto programs = std::to_array<KnownProgram>({
        {"OFSLINE", [](Session& s) { runOfsline(s); }},
        {"MEASLN", [](Session& s) { runMeasln(s); }},
        {"RNDSS", [](Session& s) { runRndss(s); }},
        {"RNDCS", [](Session& s) { runRndcs(s); }},
        {"RNDCC", [](Session& s) { runRndcc(s); }},
        {"TRACR", [](Session& s) { runTracr(s); }},
        {"RECTNG", [](Session& s) { runRectng(s); }},
        {"DXF2QLM", [](Session& s) { runDxf2qlm(s); }},
        {"SYMPLC", [](Session& s) { runSymplc(s); }},
        {"MODIFY", [](Session& s) { runModify(s); }},
        {"LETTRS", [](Session& s) { runLettrs(s); }},
        {"CIRCLR", [](Session& s) { runCirclr(s); }},
    });
    return programs;
}

std::string upperWithBackslashes(std::string path) {
    std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) {
        return c == '/' ? '\\' : static_cast<char>(std::toupper(c));
    });
    return path;
}

// The program that a start names: its file name when it lies directly in the
// installation directory.
std::string programFile(const Session& s, const std::string& path) {
    // The trailing backslash keeps a sibling folder such as C:\APP2 from passing as C:\APP. With
    // the installation at C:\APP, "c:/app/rectng.exe" gives RECTNG.EXE, while C:\APP\SUB\X.EXE is
    // refused for the backslash after SUB.
    const std::string directory = upperWithBackslashes(installationPath(s.common)) + "\\";
    const std::string wanted = upperWithBackslashes(path);
    if (wanted.rfind(directory, 0) != 0 ||
        wanted.find('\\', directory.size()) != std::string::npos) {
        throw LaunchRefused("cannot start \"" + path +
                            "\": it is not a program of the installation " +
                            installationPath(s.common));
    }
    return wanted.substr(directory.size());
}
} // namespace

ProgramBody programOfFile(const std::string& file) {
    if (file == "MANUAL.EXE") {
        return runManualStandIn;
    }
    if (file == "REDRAW.EXE") {
        return runRedrawStandIn;
    }
    // Names are compared as they stand, so the file has to be in upper case, as programFile
    // returns it. RECTNG.EXE is looked up as RECTNG; a name without .EXE gives an empty body.
    const auto dot = file.rfind('.');
    if (dot == std::string::npos || file.substr(dot) != ".EXE") {
        return {};
    }
    return commandProgram(file.substr(0, dot));
}

ProgramBody commandProgram(const std::string& name) {
    for (const KnownProgram& program : commandPrograms()) {
        if (name == program.name) {
            return program.body;
        }
    }
    return {};
}

bool isCommandProgram(const std::string& name) {
    return std::any_of(commandPrograms().begin(), commandPrograms().end(),
                       [&name](const KnownProgram& p) { return name == p.name; });
}

std::string runUntilHost(Session& s, const std::string& program) {
    ProgramBody body = commandProgram(program);
    if (!body) {
        throw LaunchRefused("the program " + program + " is not a command program");
    }
    std::string running = program + ".EXE";
    while (true) {
        try {
            body(s);
            return running; // a program that ends on its own is back at the host too
        } catch (const ProgramStart& start) {
            const std::string file = programFile(s, start.path);
            if (file == "FRONTDK.EXE") {
                return running;
            }
            // Set only after the check for the host, so that the value returned names the program
            // that started the host and not FRONTDK.EXE. The next body is called once this handler
            // has ended, so a chain of starts does not nest.
            running = file;
            body = programOfFile(file);
            if (!body) {
                throw LaunchRefused("cannot start \"" + start.path + "\": no such program");
            }
        }
    }
}

} // namespace quelmar
