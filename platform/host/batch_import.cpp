#include "platform/host/batch_import.h"

#include "commands/dxf/dxf2qlm.h"
#include "library/library.h"
#include "library/session.h"
#include "platform/engines/scripted_engine.h"
#include "platform/host/drawing_history.h"
#include "platform/host/host_actions.h"
#include "platform/host/installation.h"
#include "platform/host/state_file.h"
#include "runtime/number_forms.h"

#include <charconv>

namespace quelmar {

namespace {
constexpr std::string_view scaleQuestion = "Calculated SCALE=";
constexpr std::string_view scaleQuestionEnd = " Enter new scale if required.";
constexpr std::string_view savingPrompt = "Saving drawing - ";
constexpr std::string_view recordNumberMark = "File no.";
constexpr std::string_view errorPrompt = "Convertion error.";

bool startsWith(const text& t, std::string_view start) {
    return t.compare(0, start.size(), start) == 0;
}

// The import's questions answered from the options; a question asked again,
// or one it does not know, is left empty, which ends the import. It notes the
// prompt line's last text and the scale that the import offered.
class BatchEngine : public ScriptedEngine, private InputSource {
public:
    BatchEngine(text fileName, text folder, std::optional<text> scaleReply, bool trueSizeReply,
                EngineWindow start)
        : ScriptedEngine(*this, start), name(std::move(fileName)), path(std::move(folder)),
          scale(std::move(scaleReply)), trueSize(trueSizeReply) {}

    void call(EngineFunction function, const EngineArgs& args) override {
        if (function == EngineFunction::showText) {
            shown = withoutBlanksAround(args.a1.toText());
            notePrompt();
        } else if (function == EngineFunction::showMessage) {
            noteMessage(withoutBlanksAround(args.a1.toText()));
        } else if (function == EngineFunction::inputLine) {
            args.a2.setText(answer(args.a1.toText()));
            return;
        }
        ScriptedEngine::call(function, args);
    }

    // The run is over: a part still being saved was saved when the import
    // went on to its redraw.
    void finish(bool redrawn) {
        if (saving && redrawn) {
            savedRecords.push_back(*saving);
        }
        saving.reset();
    }

    std::string shown;                 // on the prompt line last
    std::string offeredScale;          // in the scale question
    std::vector<int16> savedRecords;   // of the parts, as each was saved
    std::vector<std::string> messages; // what the import told on the way
    std::vector<std::string> summary;  // its closing account, line by line
    std::string trueSizeScale;         // offered before the scale question, or empty
    bool trueSizeTaken = false;        // the answer to the scale question
    bool nameAskedAgain = false;

private:
    void noteMessage(const std::string& message) {
        if (startsWith(message, unitsMessageStart)) {
            const auto mark = message.find(trueSizeMark);
            trueSizeScale = mark == std::string::npos
                                ? std::string()
                                : withoutBlanksAround(message.substr(mark + trueSizeMark.size()));
        }
        if (!startsWith(message, summaryStart)) {
            messages.push_back(message);
            return;
        }
        const auto second = message.find(summaryPassedOver);
        summary.push_back(message.substr(0, second));
        if (second != std::string::npos) {
            summary.push_back(message.substr(second + 1));
        }
    }
    // "Saving drawing - NAME  File no. N": the part goes to record N. It was
    // saved when the import goes on to its next prompt, not to its error's.
    void notePrompt() {
        if (saving) {
            if (!startsWith(shown, errorPrompt)) {
                savedRecords.push_back(*saving);
            }
            saving.reset();
        }
        const auto mark = shown.rfind(recordNumberMark);
        if (!startsWith(shown, savingPrompt) || mark == std::string::npos) {
            return;
        }
        const auto digits = shown.find_first_not_of(' ', mark + recordNumberMark.size());
        int record = 0;
        if (digits != std::string::npos) {
            std::from_chars(shown.data() + digits, shown.data() + shown.size(), record);
        }
        saving = static_cast<int16>(record);
    }
    text answer(const text& question) {
        if (startsWith(question, dxfNameQuestion)) {
            nameAskedAgain = namesGiven++ > 0;
            return nameAskedAgain ? text() : name;
        }
        if (startsWith(question, dxfPathQuestion)) {
            return path;
        }
        if (startsWith(question, scaleQuestion)) {
            const auto end = question.find(scaleQuestionEnd);
            offeredScale = withoutBlanksAround(
                question.substr(scaleQuestion.size(), end - scaleQuestion.size()));
            trueSizeTaken = trueSize && !trueSizeScale.empty();
            return trueSizeTaken ? trueSizeScale : scale.value_or(text());
        }
        return {};
    }
    // The import reads no pointer and asks no yes/no question.
    InputEvent nextEvent(int16 x, int16 y) override {
        return {x, y, pointerButton::none, inputEvent::nothing};
    }
    text nextLine(const text&) override { return {}; }
    int16 nextYesNo() override { return yesNoAnswer::no; }

    text name, path;
    std::optional<text> scale;
    bool trueSize = false;
    int namesGiven = 0;
    std::optional<int16> saving; // the record of the part being saved
};

// Every wait for a key is over at once.
class AnyKey : public Keyboard {
public:
    void waitForKey() override { push(" "); }
};

// The import reads path + drawing name: the file that it will open for this one.
std::filesystem::path fileTheImportOpens(const text& folder, const text& name) {
    return std::filesystem::path(folder) / dxfDrawingName(name);
}

text scaleText(real32 scale) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, scale).ptr;
    return text(digits, end);
}

void note(BatchImportOutcome& outcome, const std::string& what, const RunFailure& fault) {
    outcome.notes.push_back(what + ": " + fault.what());
}
} // namespace

BatchImportOutcome runBatchImport(const BatchImportOptions& options) {
    BatchImportOutcome outcome;
    const std::filesystem::path file = std::filesystem::absolute(options.dxfFile);
    const text name = file.filename().string();
    const text folder = file.parent_path().string() + "/";
    std::error_code error;
    if (!std::filesystem::is_regular_file(fileTheImportOpens(folder, name), error)) {
        outcome.status = 1;
        outcome.message = "the import cannot open " + fileTheImportOpens(folder, name).string() +
                          " (it adds .DXF to a name without .DXF or .dxf in it)";
        return outcome;
    }

    LoadedState loaded = loadSessionState(options.dataRoot);
    if (!loaded.problem.empty()) {
        outcome.notes.push_back("the saved session could not be read (" + loaded.problem +
                                "); a new session has started");
    }
    CommonBlock block = std::move(loaded.common);
    provideHostFields(block);
    if (!options.job.empty()) {
        block.jobDir = options.job;
    }
    const std::optional<text> scale =
        options.scale ? std::optional<text>(scaleText(*options.scale)) : std::nullopt;
    BatchEngine engine(name, folder, scale, options.trueSize, loaded.window);
    SystemClock clock;
    AnyKey keyboard;
    SilentTunePlayer tunes;
    NullTrace trace;
    Platform platform{clock, keyboard,         tunes,
                      trace, options.dataRoot, loadInstallationSettings(options.dataRoot)};
    platform.importThreads = options.threads;
    Session session(block, engine, platform);
    session.drafting = loaded.drafting;
    if (options.layerLevels) {
        session.drafting.layerLevels = 1;
    }

    // The installation's folders, the job's among them, are made on first use;
    // a folder that cannot be made (a link planted in the data root) ends the
    // run before anything is written.
    try {
        prepareInstallation(options.dataRoot, block);
    } catch (const RunFailure& failed) {
        outcome.status = 1;
        outcome.message =
            std::string("the installation's folders cannot be made: ") + failed.what();
        return outcome;
    }
    DrawingHistory history;
    // A log that cannot be written is noted and is not in the way of the import.
    const auto log = [&](int16 entry) {
        try {
            WriteUserLog(session, entry);
        } catch (const RunFailure& fault) {
            note(outcome, "the user log could not be written", fault);
        }
    };
    log(userLog::logedIn);
    const HostRun ran = runFromHost(session, history, "DXF2QLM");
    if (ran.logFailure) {
        note(outcome, "the user log could not be written", *ran.logFailure);
    }
    log(userLog::logedOff);

    engine.finish(ran.last == redrawProgram);
    outcome.messages = engine.messages;
    outcome.summary = engine.summary;
    outcome.drawingName = dxfDrawingName(name);
    outcome.scale = engine.trueSizeTaken ? engine.trueSizeScale
                    : options.scale      ? withoutBlanksAround(shortRealText(*options.scale))
                                         : engine.offeredScale;
    if (options.trueSize && !engine.trueSizeTaken) {
        outcome.notes.push_back("the drawing's true size is not offered (no units, or it does not "
                                "fit the sheet): the calculated scale is used");
    }
    // The k-th part saved is PART k; a conversion error after a part leaves
    // the parts saved, and they are told.
    for (std::size_t part = 0; part < engine.savedRecords.size(); ++part) {
        outcome.drawings.push_back(
            {engine.savedRecords[part], "PART" + integerText(static_cast<long>(part) + 1)});
    }
    if (ran.last != redrawProgram) {
        outcome.status = 1;
        // A run stopped before any prompt (a job that another program writes)
        // has said why in its messages.
        outcome.message = engine.nameAskedAgain  ? "the import cannot open " + file.string()
                          : engine.shown.empty() ? std::string("the import wrote no drawing")
                                                 : engine.shown;
    }
    if (outcome.status == 0) {
        try {
            // The option is for this import: the session keeps its setting.
            DraftingSettings kept = session.drafting;
            kept.layerLevels = loaded.drafting.layerLevels;
            writeStateFile(stateFilePath(options.dataRoot), block, engine.visibleWindow(), kept,
                           loaded.place);
        } catch (const StateFileError& failed) {
            outcome.notes.push_back(std::string("the session could not be saved: ") +
                                    failed.what());
        }
    }
    return outcome;
}

} // namespace quelmar
