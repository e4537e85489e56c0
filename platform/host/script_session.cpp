/*
 * Runs a parsed script against a fresh COMMON block in place of a user. run() takes host
 * directives one by one through hostDirective; a "run" directive hands control to a program, and
 * the program's requests for events, prompt answers and keys come back through takeInput, which
 * reads on in the same list. Both sides share the index `next`, so a program's input has to follow
 * its "run" line directly and be used up before the next host directive. Faults travel as
 * exceptions to run(), which turns them into a status and message, and finish() then writes the
 * log-off, trace and dump.
 */
#include "platform/host/script_session.h"

#include "commands/dxf_export/dxf_export.h"
#include "library/library.h"
#include "library/start_program.h"
#include "platform/engines/pc_keys.h"
#include "platform/host/dump.h"
#include "platform/host/host_actions.h"
#include "platform/host/installation.h"
#include "platform/host/launcher.h"
#include "runtime/dos_paths.h"
#include "runtime/number_forms.h"
#include "runtime/read_regular_file.h"
#include "state/entity_rows.h"
#include "state/snap_set.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <regex>
#include <type_traits>

namespace quelmar {

namespace {
constexpr double pi = 3.14159265358979323846;

[[noreturn]] void scriptError(const Directive& d, const std::string& message) {
    throw ScriptError(d.line, message);
}

// Both limits are inclusive. Callers check the count here, or by their own test, before they read
// words by index; `form` completes the sentence of the message.
void expectWords(const Directive& d, std::size_t least, std::size_t most, const char* form) {
    if (d.words.size() < least || d.words.size() > most) {
        scriptError(d, std::string("\"") + d.name + "\" takes " + form);
    }
}

// The word has to be used up to its last character, so "12mm" is refused. from_chars also reads
// "inf" and "nan", which the isfinite test turns away.
double numberWord(const Directive& d, std::size_t i) {
    const std::string& word = d.words.at(i).value;
    double value = 0;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    if (result.ec != std::errc() || result.ptr != word.data() + word.size() ||
        !std::isfinite(value)) {
        scriptError(d, "\"" + word + "\" is not a number");
    }
    return value;
}

// The range is tested while the value is still a double, because converting a double beyond the
// float range is undefined.
float realWord(const Directive& d, std::size_t i) {
    const double value = numberWord(d, i);
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
        scriptError(d, "\"" + d.words[i].value + "\" is beyond the range of a real");
    }
    return static_cast<float>(value);
}

// The value is judged by its worth and not its spelling: "2.0" and "1e3" pass as 2 and 1000, "2.5"
// does not. The limits are tested before the cast, so the conversion cannot overflow.
long wholeWord(const Directive& d, std::size_t i, long low, long high) {
    const double value = numberWord(d, i);
    if (value != std::floor(value) || value < static_cast<double>(low) ||
        value > static_cast<double>(high)) {
        scriptError(d, "\"" + d.words[i].value + "\" is not a whole number from " +
                           std::to_string(low) + " to " + std::to_string(high));
    }
    return static_cast<long>(value);
}

int16 int16Word(const Directive& d, std::size_t i) {
    return static_cast<int16>(
        wholeWord(d, i, std::numeric_limits<int16>::min(), std::numeric_limits<int16>::max()));
}

// The optional "level L type T pen P" words after the coordinates of an entity.
Attributes entityOptions(const Directive& d, std::size_t first, int cls, int rows) {
    // Options come in pairs from word `first` on, in whatever order; one given twice keeps its
    // last value, and one left out keeps the 1 set here. "level 3 pen 2" after a line's four
    // coordinates is read at words 4 and 6.
    Attributes a{cls, 1, 1, 1, 0, rows};
    for (std::size_t i = first; i < d.words.size(); i += 2) {
        if (i + 1 >= d.words.size()) {
            scriptError(d, "\"" + d.words[i].value + "\" needs a value");
        }
        const std::string& option = d.words[i].value;
        const int value = static_cast<int>(wholeWord(d, i + 1, 0, 15));
        if (option == "level") {
            a.level = value;
        } else if (option == "type") {
            a.lineType = value;
        } else if (option == "pen") {
            a.pen = value;
        } else {
            scriptError(d, "unknown option \"" + option + "\" (level, type or pen)");
        }
    }
    return a;
}

std::string programAsking(const std::string& program) {
    return program.empty() ? std::string("the program") : program;
}
} // namespace

// Supplies the programs' keyboard from the script: each wait takes one "key" directive and pushes
// its text, so a wait with no key left ends the script instead of blocking.
class ScriptSession::ScriptKeyboard : public Keyboard {
public:
    explicit ScriptKeyboard(ScriptSession& session) : owner(session) {}
    void waitForKey() override { push(owner.nextKey()); }

private:
    ScriptSession& owner;
};

// The engine's initialiser reads `block`, and members are initialised in the order of their
// declaration, so `block` has to be declared before `engine`. The engine also receives this
// object, which is still under construction at that point.
ScriptSession::ScriptSession(std::vector<Directive> script, const ScriptOptions& opts)
    : directives(std::move(script)), options(opts), block(newInstallationBlock()),
      trace(std::make_unique<FileTrace>(opts.traceFile, FileTrace::Flushing::atEnd,
                                        opts.alsoTraceTo)),
      keyboard(std::make_unique<ScriptKeyboard>(*this)), clock(opts.date, opts.timeOfDay),
      engine(*this, startWindow(block)) {
    platform = std::make_unique<Platform>(Platform{clock, *keyboard, tunes, *trace, opts.dataRoot,
                                                   loadInstallationSettings(opts.dataRoot)});
    // The session is built last because it takes references to the block, the engine and the
    // platform, which have to outlive it.
    session = std::make_unique<Session>(block, engine, *platform);
    // Looks at stopImportAt on each progress report, so "stopimport" can arm it long after this
    // hook is set. With 3 the import is stopped at the report of 3 parts written; with 0 at the
    // first report, whatever its count.
    session->importProgress = [this](const ImportProgress& progress) {
        if (stopImportAt && (*stopImportAt == 0 || progress.partsWritten == *stopImportAt)) {
            throw ImportStopped();
        }
    };
}

ScriptSession::~ScriptSession() = default;

// Hands out the next directive as input for the running program. The tests go from the general to
// the particular: end of script, unreadable line, host directive, wrong kind of input, so the
// message names the nearest cause. `next` moves on only when the directive is accepted. The
// reference points into `directives`, which must not change while it is in use.
const Directive& ScriptSession::takeInput(const char* wanted,
                                          std::initializer_list<const char*> names) {
    if (next >= directives.size()) {
        throw ScriptEnded{wanted};
    }
    const Directive& d = directives[next];
    if (!d.error.empty()) {
        scriptError(d, d.error);
    }
    if (!isInputDirective(d.name)) {
        scriptError(d, programAsking(runningProgram) + " still waits for " + wanted +
                           ", but the script goes on with the host directive \"" + d.name + "\"");
    }
    if (std::find(names.begin(), names.end(), d.name) == names.end()) {
        scriptError(d, programAsking(runningProgram) + " asks for " + wanted +
                           ", but the script gives \"" + d.name + "\"");
    }
    ++next;
    return d;
}

InputEvent ScriptSession::nextEvent(int16 x, int16 y) {
    const Directive& d = takeInput("an input event (move, click, click2, key, nothing or handover)",
                                   {"move", "click", "click2", "key", "nothing", "handover"});
    if (d.name == "nothing" || d.name == "handover") {
        // The position passed in is returned unchanged, so these two events do not move the
        // pointer.
        expectWords(d, 0, 0, "no words");
        return {x, y, pointerButton::none,
                d.name == "nothing" ? inputEvent::nothing : inputEvent::handOver};
    }
    if (d.name == "key") {
        expectWords(d, 1, 1, "one key name");
        const auto key = pcKeyByName(d.words[0].value);
        if (!key) {
            scriptError(d, "unknown key \"" + d.words[0].value + "\"");
        }
        // For a key event the two coordinate places carry the key's code and scan code instead of
        // a position.
        return {key->code, key->scan, pointerButton::none, inputEvent::key};
    }
    expectWords(d, 2, 2, "X and Y in millimetres");
    // A pointer cannot report a position beyond the engine's 16-bit range.
    auto toEngine = [&](std::size_t i) {
        // Script positions are in millimetres, events in engine units: at a scale of 10, 12.5 mm
        // becomes 125. The product is formed in double, so a far position reaches the clamp
        // without overflowing.
        return clampedEngineUnits(numberWord(d, i) * block.engineScale);
    };
    const int16 button = d.name == "move"    ? pointerButton::none
                         : d.name == "click" ? pointerButton::accept
                                             : pointerButton::leave;
    return {toEngine(0), toEngine(1), button, inputEvent::pointer};
}

// "enter" accepts the line as it stands by returning `current`; "type" replaces the whole line
// with its text and does not add to it.
text ScriptSession::nextLine(const text& current) {
    const Directive& d = takeInput("a prompt-line answer (type or enter)", {"type", "enter"});
    if (d.name == "enter") {
        expectWords(d, 0, 0, "no words");
        return current;
    }
    expectWords(d, 1, 1, "one text in quotes");
    return d.words[0].value;
}

int16 ScriptSession::nextYesNo() {
    const Directive& d = takeInput("a yes/no answer (answer yes or answer no)", {"answer"});
    expectWords(d, 1, 1, "yes or no");
    if (d.words[0].value == "yes") {
        return yesNoAnswer::yes;
    }
    if (d.words[0].value == "no") {
        return yesNoAnswer::no;
    }
    // scriptError does not return, so no return statement is needed after it.
    scriptError(d, "\"answer\" takes yes or no, not \"" + d.words[0].value + "\"");
}

// Takes the same key names as nextEvent, but answers with the key's keyboard text instead of an
// event holding its code and scan code.
std::string ScriptSession::nextKey() {
    const Directive& d = takeInput("a key (key NAME)", {"key"});
    expectWords(d, 1, 1, "one key name");
    const auto key = pcKeyByName(d.words[0].value);
    if (!key) {
        scriptError(d, "unknown key \"" + d.words[0].value + "\"");
    }
    return keyboardText(*key);
}

// Sets a field of the block or a drafting setting by name. The visitors call the lambda for every
// field with its real type, and only the one whose name matches is changed. Indices count from 1,
// as in NAME[i] or NAME[i][j].
void ScriptSession::setField(const Directive& d) {
    expectWords(d, 2, 2, "a field name and a value");
    static const std::regex form(R"(([A-Za-z][A-Za-z0-9]*)(?:\[(\d+)\])?(?:\[(\d+)\])?)");
    std::smatch parts;
    const std::string& target = d.words[0].value;
    if (!std::regex_match(target, parts, form)) {
        scriptError(d, "\"" + target + "\" is not a field name");
    }
    const std::string name = parts[1];
    // The pattern fills the first index before the second, so a matched second index means that
    // both are there.
    const int indices = parts[3].matched ? 2 : (parts[2].matched ? 1 : 0);
    // An index too large for a number is beyond every table: -1 fails the check below.
    auto indexOf = [](const std::ssub_match& digits, int otherwise) {
        if (!digits.matched) {
            return otherwise;
        }
        const std::string t = digits.str();
        int value = 0;
        const auto read = std::from_chars(t.data(), t.data() + t.size(), value);
        return read.ec == std::errc() ? value : -1;
    };
    // A missing column counts as 1, which lets a one-dimensional table go through the same range
    // check and access as a two-dimensional one: NAME[5] becomes row 5, column 1. A missing row
    // counts as 0, which is outside every table.
    const int row = indexOf(parts[2], 0);
    const int column = indexOf(parts[3], 1);
    bool found = false;
    visitFields(block, [&](const char* fieldName, auto& field) {
        if (name != fieldName) {
            return;
        }
        found = true;
        using Field = std::decay_t<decltype(field)>;
        auto noIndex = [&] {
            if (indices != 0) {
                scriptError(d, "\"" + name + "\" is not a table");
            }
        };
        // The choice has to be made at compile time: the lambda is instantiated for each field
        // type, and an assignment meant for one type would not compile for another.
        if constexpr (std::is_same_v<Field, int16>) {
            noIndex();
            field = int16Word(d, 1);
        } else if constexpr (std::is_same_v<Field, real32>) {
            noIndex();
            field = realWord(d, 1);
        } else if constexpr (std::is_same_v<Field, text>) {
            noIndex();
            field = d.words[1].value;
        } else if constexpr (std::is_same_v<Field, Table<int16>> ||
                             std::is_same_v<Field, Table<real32>>) {
            // The number of indices has to match the table's shape exactly, so a two-dimensional
            // table cannot be set through one index.
            const int wanted = field.oneDimensional() ? 1 : 2;
            if (indices != wanted || row < 1 || row > field.rows() || column < 1 ||
                column > field.columns()) {
                scriptError(d, "\"" + target + "\": " + name + " is a table of " +
                                   std::to_string(field.rows()) +
                                   (wanted == 1 ? " entries, written " + name + "[i]"
                                                : " x " + std::to_string(field.columns()) +
                                                      ", written " + name + "[i][j]"));
            }
            if constexpr (std::is_same_v<Field, Table<int16>>) {
                field(row, column) = int16Word(d, 1);
            } else {
                field(row, column) = realWord(d, 1);
            }
        } else if constexpr (std::is_same_v<Field, Cell>) {
            if (indices != 1 || row < 1 || row > static_cast<int>(field.size())) {
                scriptError(d, "\"" + target + "\": " + name + " is four bytes, written " + name +
                                   "[i]");
            }
            // The script counts the four bytes from 1 and the array from 0, so NAME[1] sets byte
            // 0.
            field[static_cast<std::size_t>(row - 1)] =
                static_cast<std::uint8_t>(wholeWord(d, 1, 0, 255));
        } else {
            scriptError(d, "\"" + name + "\" cannot be set this way (use row or rowhex)");
        }
    });
    // This pass runs even when the block had a field of that name, so a name present in both lists
    // would be set in both.
    visitSettings(session->drafting, [&](const char* settingName, auto& field) {
        if (name != settingName) {
            return;
        }
        found = true;
        if (indices != 0) {
            scriptError(d, "\"" + name + "\" is not a table");
        }
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, int16>) {
            field = int16Word(d, 1);
        } else {
            field = realWord(d, 1);
        }
    });
    if (!found) {
        scriptError(d, "\"" + name + "\" is neither a field of the COMMON block nor a setting");
    }
}

// entityCount is the row that the next entity goes into, counted from 1, and not the number of
// rows filled. With 7 the line is written to row 7 and the count becomes 8. All words are read
// before the count moves, so a bad word appends nothing.
void ScriptSession::appendLine(const Directive& d) {
    if (d.words.size() < 4) {
        scriptError(d, "\"line\" takes X1 Y1 X2 Y2 [level L] [type T] [pen P]");
    }
    const Attributes a = entityOptions(d, 4, entityClass::line, 1);
    const int16 row = block.entityCount;
    if (row < 1 || row > block.entities.rows()) {
        scriptError(d, "the entity table has no row " + std::to_string(row) + " to append to");
    }
    writeLine(block.entities, row,
              {a, {realWord(d, 0), realWord(d, 1)}, {realWord(d, 2), realWord(d, 3)}});
    block.entityCount = static_cast<int16>(row + 1);
}

// Arcs and circles share this layout of two rows, so both rows have to lie in the table and the
// count moves on by 2.
void ScriptSession::appendArc(const Directive& d, bool fullCircle) {
    const std::size_t values = fullCircle ? 3 : 5;
    if (d.words.size() < values) {
        scriptError(d, fullCircle ? "\"circle\" takes CX CY R [level L] [type T] [pen P]"
                                  : "\"arc\" takes CX CY R A1 A2 [level L] [type T] [pen P]");
    }
    const Attributes a =
        entityOptions(d, values, fullCircle ? entityClass::circle : entityClass::arc, 2);
    const int16 row = block.entityCount;
    if (row < 1 || row + 1 > block.entities.rows()) {
        scriptError(d, "the entity table has no rows " + std::to_string(row) + " and " +
                           std::to_string(row + 1) + " to append to");
    }
    // The words are checked as floats but kept as doubles, so each point is worked out in double
    // and rounded to float once, in `at`.
    const double cx = realWord(d, 0), cy = realWord(d, 1), r = realWord(d, 2);
    // A circle is laid out as the DXF import writes circles; an arc's second row
    // repeats its start point.
    const double a1 = fullCircle ? 0.0 : realWord(d, 3);
    const double a2 = fullCircle ? 360.0 : realWord(d, 4);
    auto at = [&](double centre, double offset) { return static_cast<float>(centre + offset); };
    // Angles are in degrees. "arc 10 20 5 0 90" starts at (15, 20) and ends at (10, 25). "circle
    // 10 20 5" starts and ends at (15, 20), runs from 0 to 360 and has the opposite point (5, 20)
    // as its last pair.
    const float startX = fullCircle ? at(cx, r) : at(cx, r * std::cos(a1 * pi / 180));
    const float startY = fullCircle ? at(cy, 0) : at(cy, r * std::sin(a1 * pi / 180));
    // A circle copies its start point instead of computing the angle 360, so that both ends are
    // equal to the last bit.
    const float endX = fullCircle ? startX : at(cx, r * std::cos(a2 * pi / 180));
    const float endY = fullCircle ? startY : at(cy, r * std::sin(a2 * pi / 180));
    writeArc(block.entities, row,
             {a,
              {startX, startY},
              {endX, endY},
              {static_cast<float>(a1), static_cast<float>(a2)},
              {at(cx, 0), at(cy, 0)},
              {fullCircle ? at(cx, -r) : startX, fullCircle ? at(cy, 0) : startY}});
    block.entityCount = static_cast<int16>(row + 2);
}

// Overwrites one row in place: words 1 to 4 are the bytes of column 1, and words 5 to 8 the reals
// of columns 2 to 5. entityCount is left alone, so a row written at or beyond it is not counted in
// by this directive.
void ScriptSession::writeRow(const Directive& d) {
    expectWords(d, 9, 9, "N B0 B1 B2 B3 C2 C3 C4 C5");
    const auto row = static_cast<int>(wholeWord(d, 0, 1, block.entities.rows()));
    Cell word{};
    for (std::size_t i = 0; i < 4; ++i) {
        word[i] = static_cast<std::uint8_t>(wholeWord(d, 1 + i, 0, 255));
    }
    block.entities.setWord(row, 1, word);
    for (int col = 2; col <= 5; ++col) {
        block.entities.setReal(row, col, realWord(d, static_cast<std::size_t>(3 + col)));
    }
}

void ScriptSession::writeRowHex(const Directive& d) {
    expectWords(d, 2, 2, "N and 40 hex digits");
    const auto row = static_cast<int>(wholeWord(d, 0, 1, block.entities.rows()));
    const std::string& hex = d.words[1].value;
    // Length and digits are checked first, so stoi below only sees pairs of hex digits and cannot
    // throw or meet a sign or blank.
    if (hex.size() != 40 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        scriptError(d, "\"rowhex\" needs exactly 40 hex digits");
    }
    EntityRow bytes{};
    for (std::size_t i = 0; i < 20; ++i) {
        // Twenty bytes fill five columns of four in the order written: byte 5, for example, is
        // digits 10 and 11 and goes to column index 1, byte 1. The bytes are stored as given, with
        // no reading as numbers.
        bytes[i / 4][i % 4] =
            static_cast<std::uint8_t>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
    }
    block.entities.setRowBytes(row, bytes);
}

// "snap E M X" sets the running snap's set and switches it on; "snap off"
// switches it off and keeps the set.
void ScriptSession::setRunningSnap(const Directive& d) {
    expectWords(d, 1, snapLetters.size(), "off, or the letters of snaps (E M C X P G R N)");
    DraftingSettings& drafting = session->drafting;
    // "off" counts only when it stands alone; among other words it is refused as a snap.
    if (d.words.size() == 1 && d.words[0].value == "off") {
        drafting.runningSnapOn = 0;
        return;
    }
    // The set is gathered here and stored only after every letter is known, so a wrong letter
    // leaves the running snap as it was. A letter given twice has no further effect.
    int16 set = 0;
    for (const auto& word : d.words) {
        const std::optional<int16> bit =
            word.value.size() == 1 ? snapBit(word.value[0]) : std::nullopt;
        if (!bit) {
            scriptError(d, "\"" + word.value +
                               "\" is not a snap: give off, or letters of E M C X P G R N");
        }
        set = static_cast<int16>(set | *bit);
    }
    drafting.runningSnaps = set;
    drafting.runningSnapOn = 1;
}

void ScriptSession::runProgram(const Directive& d) {
    expectWords(d, 1, 2, "PROGRAM [SUBCOMMAND]");
    const std::string& program = d.words[0].value;
    if (!isCommandProgram(program)) {
        scriptError(d, "\"" + program +
                           "\" is not a command program (OFSLINE, MEASLN, RNDSS, RNDCS, RNDCC, "
                           "TRACR, RECTNG, DXF2QLM or MODIFY)");
    }
    // Without a second word, subCommand keeps whatever value the block already holds.
    if (d.words.size() == 2) {
        block.subCommand = int16Word(d, 1);
    }
    // Names the program in messages about its input. It is cleared only after a normal return, so
    // that when the script ends in the middle of a program, run() can still say which one was
    // waiting.
    runningProgram = program;
    try {
        const HostRun ran = runFromHost(*session, history, program);
        if (ran.logFailure) {
            throw *ran.logFailure;
        }
    } catch (const LaunchRefused& refused) {
        // A refused start is reported at the "run" line, even if the program has read input from
        // later lines.
        scriptError(d, refused.what());
    }
    runningProgram.clear();
    // A stop is meant for one import, so it is dropped once DXF2QLM comes back. Runs of other
    // programs in between leave it armed.
    if (program == "DXF2QLM") {
        stopImportAt.reset();
    }
    // Input still waiting here was not read by the program. Catching it now lets the message name
    // that program, which hostDirective could no longer do.
    if (next < directives.size() && isInputDirective(directives[next].name)) {
        scriptError(directives[next], "input left over: " + program +
                                          " went back to the host before \"" +
                                          directives[next].name + "\"");
    }
}

void ScriptSession::hostDirective(const Directive& d) {
    if (!d.error.empty()) {
        scriptError(d, d.error);
    }
    if (isInputDirective(d.name)) {
        scriptError(d, "\"" + d.name + "\" is input, but no program is running to read it");
    }
    if (d.name == "set") {
        setField(d);
    } else if (d.name == "sheet") {
        expectWords(d, 3, 3, "WIDTH HEIGHT in millimetres and SCALE in engine units a millimetre");
        const int16 width = int16Word(d, 0), height = int16Word(d, 1), scale = int16Word(d, 2);
        // sheetFits multiplies as int, so even the largest int16 sizes and scale do not overflow:
        // 32767 x 32767 is below the int limit.
        if (!sheetFits(width, height, scale)) {
            scriptError(d, "a sheet of " + d.words[0].value + " x " + d.words[1].value + " mm at " +
                               d.words[2].value +
                               " units a millimetre does not lie within the engine's range");
        }
        setSheet(block, width, height, scale);
        // Has to follow setSheet, which rewrites stored window 1, the window read here.
        engine.setVisibleWindow(startWindow(block));
    } else if (d.name == "window") {
        expectWords(d, 4, 4, "XMIN YMIN XMAX YMAX in engine units");
        engine.setVisibleWindow(
            {int16Word(d, 0), int16Word(d, 1), int16Word(d, 2), int16Word(d, 3)});
    } else if (d.name == "line") {
        appendLine(d);
    } else if (d.name == "arc") {
        appendArc(d, false);
    } else if (d.name == "circle") {
        appendArc(d, true);
    } else if (d.name == "row") {
        writeRow(d);
    } else if (d.name == "rowhex") {
        writeRowHex(d);
    } else if (d.name == "snap") {
        setRunningSnap(d);
    } else if (d.name == "run") {
        runProgram(d);
    } else if (d.name == "undo" || d.name == "redo") {
        expectWords(d, 0, 0, "no words");
        const bool done = d.name == "undo" ? history.undo(block) : history.redo(block);
        if (!done) {
            scriptError(d, "there is no command to " + d.name);
        }
    } else if (d.name == "open") {
        expectWords(d, 1, 1, "the record NUMBER of a drawing in the user's job");
        openDrawingRecord(*session, history, int16Word(d, 0));
    } else if (d.name == "save") {
        expectWords(d, 1, 1, "the drawing's TITLE in quotes");
        switch (saveDrawingTitled(*session, history, d.words[0].value)) {
        case SaveOutcome::saved:
            break;
        // The two failing cases need no break, because scriptError throws.
        case SaveOutcome::jobBusy:
            scriptError(d,
                        "the drawing was not saved: the job is being written by another program");
        case SaveOutcome::blankTitle:
            scriptError(d, "the drawing was not saved: its TITLE is blank; give it a title that "
                           "is not blank");
        }
    } else if (d.name == "stopimport") {
        expectWords(d, 1, 1,
                    "the PARTS that the next import writes before it is stopped (0: in its scan)");
        // Only records the wish; the progress hook acts on it at the next import. A second
        // "stopimport" before that replaces the first.
        stopImportAt = static_cast<int>(wholeWord(d, 0, 0, std::numeric_limits<int16>::max()));
    } else if (d.name == "new") {
        expectWords(d, 0, 0, "no words");
        startNewDrawing(*session, history);
    } else if (d.name == "export") {
        expectWords(d, 1, 1, "a DXF file name in quotes");
        // The name is a DOS path and is mapped to a place under the data root, whereas "dump"
        // below uses its file name as given.
        exportDxf(block, options.dataRoot, mapDosPath(options.dataRoot, d.words[0].value));
    } else if (d.name == "dump") {
        expectWords(d, 1, 1, "a file name");
        try {
            writeDump(block, session->drafting, d.words[0].value);
        } catch (const std::runtime_error& unwritten) {
            scriptError(d, unwritten.what());
        }
    } else {
        scriptError(d, "unknown directive \"" + d.name + "\"");
    }
}

// Runs after every outcome, good or bad. Each step catches its own failure, so a log that cannot
// be written does not cost the trace or the dump.
void ScriptSession::finish(ScriptOutcome& outcome) {
    // False when the session failed before its log-in entry was written; a log-off would then have
    // no entry to match.
    if (loggedIn) {
        try {
            WriteUserLog(*session, userLog::logedOff);
        } catch (const RunFailure& fault) {
            // The session's own outcome stands; the log's failure is added to its message.
            outcome.message += std::string(outcome.message.empty() ? "" : "; ") +
                               "the user log could not be written: " + fault.what();
        }
    }
    try {
        trace->finish();
    } catch (const std::runtime_error& failed) {
        addFailedWrite(outcome, failed.what());
    }
    if (!options.dumpFile.empty()) {
        try {
            writeDump(block, session->drafting, options.dumpFile);
        } catch (const std::runtime_error& failed) {
            addFailedWrite(outcome, failed.what());
        }
    }
}

// Adds to the message and never hides an earlier fault: status 0 becomes 1, but a script that
// ended early keeps its 3 and has the failed write joined on after "; ".
void addFailedWrite(ScriptOutcome& outcome, const std::string& failed) {
    outcome.message += std::string(outcome.message.empty() ? "" : "; ") + failed;
    outcome.status = outcome.status == 0 ? 1 : outcome.status;
}

ScriptOutcome ScriptSession::run() {
    ScriptOutcome outcome;
    try {
        // The folders come first because the programs and the log write into them, and job writes
        // that were cut off are finished before a directive can open or save a drawing.
        prepareInstallation(options.dataRoot, block);
        finishCutOffJobWrites(*session);
        WriteUserLog(*session, userLog::logedIn);
        loggedIn = true;
        while (next < directives.size()) {
            // `next` moves on before the directive runs, so that a program started by it finds its
            // first input at `next`.
            const Directive& d = directives[next++];
            hostDirective(d);
        }
    } catch (const ScriptError& error) {
        outcome = {1, "line " + std::to_string(error.line) + ": " + error.what()};
    } catch (const ScriptEnded& ended) {
        outcome = {3, "the script ended while " + programAsking(runningProgram) +
                          " still waited for " + ended.waitingFor};
    } catch (const RunFailure& fault) {
        const int line = next > 0 ? directives[next - 1].line : 0;
        outcome = {1, "line " + std::to_string(line) + ": " + fault.what()};
    }
    finish(outcome);
    return outcome;
}

// Returns nothing when the script is good and `source` holds it; otherwise the outcome with status
// 2 to end with.
std::optional<ScriptOutcome> readScriptFile(const std::filesystem::path& script,
                                            std::string& source) {
    switch (readRegularFile(script, source)) {
    case FileReading::read:
        break;
    case FileReading::notRegular:
        return ScriptOutcome{2, "the script " + script.string() + " is not a regular file"};
    case FileReading::cannotOpen:
    case FileReading::cannotRead:
        return ScriptOutcome{2, "cannot read the script " + script.string()};
    }
    std::size_t start = 0;
    for (int line = 1; start < source.size(); ++line) {
        // The last line may lack its newline, in which case find gives npos and the end of the
        // text is used. For "ab\r\ncd" the lines run from 0 to 3 and from 4 to 6, both of length
        // 2, since the carriage return is not counted.
        const std::size_t end = std::min(source.find('\n', start), source.size());
        // The test end > start comes first so that an empty line at the very start does not read
        // before the text.
        const bool crLf = end > start && source[end - 1] == '\r';
        if (end - start - (crLf ? 1 : 0) > longestScriptLine) {
            return ScriptOutcome{2, "line " + std::to_string(line) + " of the script " +
                                        script.string() + " is longer than 1 MB"};
        }
        start = end + 1;
    }
    return std::nullopt;
}

// The script is read and checked before a session exists, so a refused one makes no folders and no
// log entry.
ScriptOutcome runScriptFile(const std::filesystem::path& script, const ScriptOptions& options) {
    std::string source;
    if (const auto refused = readScriptFile(script, source)) {
        return *refused;
    }
    ScriptSession session(parseScript(source), options);
    return session.run();
}

} // namespace quelmar
