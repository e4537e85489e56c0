#pragma once
// The session: everything a running program works with, passed by reference
// (there are no globals). The COMMON block holds all lasting state; the engine
// entry is the only way to the screen and the pointing device; the platform
// carries the operating-system services and the trace.

#include "library/symbol_shelf.h"
#include "runtime/services.h"
#include "runtime/trace.h"
#include "runtime/write_folder.h"
#include "state/common_block.h"
#include "state/drafting_settings.h"
#include "state/engine.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

namespace quelmar {

struct InstallationSettings {
    std::string supportContact = "your Quelmar supplier";
};

struct Platform {
    // The session's writes beneath its data root never follow a link planted
    // inside it (guardDataRoot).
    Platform(Clock& clockOf, Keyboard& keyboardOf, TunePlayer& tunesOf, Trace& traceOf,
             std::filesystem::path root, InstallationSettings settingsOf)
        : clock(clockOf), keyboard(keyboardOf), tunes(tunesOf), trace(traceOf),
          dataRoot(std::move(root)), settings(std::move(settingsOf)) {
        guardDataRoot(dataRoot);
    }

    Clock& clock;
    Keyboard& keyboard;
    TunePlayer& tunes;
    Trace& trace;
    std::filesystem::path dataRoot;
    InstallationSettings settings;
    // The cores the DXF import reads a file on; 0: every core the process may use.
    unsigned importThreads = 0;
    // The bytes of a slice of the file that a core reads at a time; 0: as
    // the file's size gives them. Small ones split a test's small file often.
    std::uint64_t importSliceBytes = 0;
};

// How a running program marks the steps of the host's Undo: each of its
// operations begins one (the drawing as it is then is what Undo gives back),
// and an operation taken back inside the run is taken out of the host's steps
// too. The host sets them while it runs a program; without a host they are
// empty and nothing is marked.
struct DrawingSteps {
    std::function<void()> begin = {};
    std::function<void()> takenBack = {};
};

// How far a running import has come: the scan of its file, then the
// conversion with the parts written so far.
struct ImportProgress {
    enum class Stage : std::uint8_t { scan, conversion };
    Stage stage = Stage::scan;
    std::uint64_t bytesRead = 0, fileBytes = 0;
    int partsWritten = 0;
    bool operator==(const ImportProgress&) const = default;
};

// Told by the import each time it has read another block of its file and each
// time it has written a part, so that a host can show how far it is and keep
// its window alive. A host that stops the import throws from it: the import
// then ends as a run cut off at that point, its journal left for the host to
// finish.
using ImportProgressHook = std::function<void(const ImportProgress&)>;

struct Session {
    Session(CommonBlock& block, Engine& implementation, Platform& platform)
        : common(block), engine(block, implementation, platform.trace), os(platform),
          symbols(platform.dataRoot) {}

    CommonBlock& common;
    EngineEntry engine;
    Platform& os;
    // The settings beside the block, for the whole session.
    DraftingSettings drafting;
    // The symbol files that the drawing's references are drawn from, each
    // read once while it does not change.
    SymbolShelf symbols;
    // Where in the program the user is: the failure location of the fault log
    // for failures raised without a location of their own.
    int16 stepLocation = 0;
    DrawingSteps drawingSteps;
    ImportProgressHook importProgress;
};

inline void beginDrawingStep(Session& s) {
    if (s.drawingSteps.begin) {
        s.drawingSteps.begin();
    }
}

// The table already holds the drawing as it was before the operation.
inline void drawingStepTakenBack(Session& s) {
    if (s.drawingSteps.takenBack) {
        s.drawingSteps.takenBack();
    }
}

inline void reportImportProgress(Session& s, const ImportProgress& progress) {
    if (s.importProgress) {
        s.importProgress(progress);
    }
}

// Every user-visible step names itself for the fault log.
inline void setStep(Session& s, const std::string& label, int16 location) {
    s.common.functionName = label;
    s.stepLocation = location;
}

} // namespace quelmar
