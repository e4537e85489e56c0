// Runs every session script under tests/scenarios in a fresh process with its
// own data root, and checks the expectations written in the script's "#>"
// comment lines against the exit status, the dump, the trace and the files the
// session wrote. A failing scenario keeps its folder and prints where it is.
// Two verbs set the data root up before the run: "copy FIXTURE DOSPATH" puts a
// file of tests/fixtures there, "folder DOSPATH" makes a folder.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Turns session scripts into GoogleTest tests, registered one by one in main before the tests run.
// A test first reads its script's expectations, because the clock and the set-up verbs among them
// shape the run itself. It then starts the program once and gathers what came out in a
// ScenarioRun, which the checks afterwards only read. A check answers with a text of what is
// wrong, and an empty text means that it holds, so one run can report several failed expectations.
struct Expectation {
    // Counted from 1 in the script, so that a failure can be reported at the expectation's own
    // line.
    int line = 0;
    std::string verb;
    std::string rest;
};

// What one run left behind. The dump stays null when the program wrote none, and the trace is
// empty when there is no trace file.
struct ScenarioRun {
    std::string setUpProblems;
    int status = -1;
    std::string errors;
    json dump;
    std::vector<std::string> trace;
    fs::path folder;
};

std::vector<Expectation> readExpectations(const fs::path& script) {
    std::ifstream in(script);
    std::vector<Expectation> found;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const auto at = line.find("#>");
        // The mark counts only as the first thing on a line after blanks or tabs: "  #> exit 0" is
        // an expectation, while a "#>" behind other text is not.
        if (at == std::string::npos || line.find_first_not_of(" \t") != at) {
            continue;
        }
        std::istringstream words(line.substr(at + 2));
        Expectation e{number, "", ""};
        words >> e.verb;
        // The rest keeps its inner blanks, since some verbs compare it as a whole; a verb standing
        // alone leaves it empty.
        std::getline(words >> std::ws, e.rest);
        found.push_back(e);
    }
    return found;
}

// A file that cannot be opened reads as an empty text, the same as an empty file.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::vector<std::string> fileLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::istringstream in(readFile(file));
    std::string line;
    while (std::getline(in, line)) {
        // Dropping the CR lets files with CR LF and with LF line ends compare alike: "a\r\nb\r\n"
        // gives "a" and "b", with no empty third line.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

std::string shellQuoted(const std::string& word) {
    std::string out = "'";
    for (char c : word) {
        // Nothing can be escaped inside single quotes in the shell, so a quote closes the text,
        // adds an escaped quote and opens it again: it's becomes 'it'\''s'.
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

// "X:\A\B" as the folder <root>/X/A/B; empty for a path without a drive or
// one that would leave the root.
fs::path underRoot(const fs::path& root, const std::string& dosPath) {
    if (dosPath.size() < 2 || dosPath[1] != ':' ||
        std::isalpha(static_cast<unsigned char>(dosPath[0])) == 0) {
        return {};
    }
    // The drive folder is upper case whatever the script writes, so "c:\A" and "C:\A" name the
    // same folder.
    fs::path mapped = root / std::string(1, static_cast<char>(std::toupper(dosPath[0])));
    std::string part;
    std::istringstream parts(dosPath.substr(2));
    while (std::getline(parts, part, '\\')) {
        if (part == "..") {
            return {};
        }
        // The backslash after the colon yields an empty first part, which is skipped like doubled
        // backslashes and ".": "C:\A\.\B" becomes root/C/A/B.
        if (!part.empty() && part != ".") {
            mapped /= part;
        }
    }
    return mapped;
}

// The setting-up verbs: "copy FIXTURE DOSPATH" copies a file of tests/fixtures
// into the data root, "folder DOSPATH" makes a folder there. Returns what is wrong.
std::string setUp(const fs::path& root, const Expectation& e) {
    // The words are split at blanks, so neither a fixture name nor a DOS path can contain one
    // here.
    std::istringstream words(e.rest);
    std::string first, second;
    words >> first >> second;
    const fs::path target = underRoot(root, e.verb == "copy" ? second : first);
    if (target.empty()) {
        return "not a DOS path under the data root: " + e.rest;
    }
    std::error_code failed;
    if (e.verb == "folder") {
        fs::create_directories(target, failed);
    } else {
        // The folders above the target are made first, because copy_file does not create them.
        fs::create_directories(target.parent_path(), failed);
        if (!failed) {
            fs::copy_file(fs::path(QUELMAR_SCENARIO_DIR).parent_path() / "fixtures" / first, target,
                          fs::copy_options::overwrite_existing, failed);
        }
    }
    return failed ? e.verb + " " + e.rest + ": " + failed.message() : "";
}

// Shared by runScenario, which carries these verbs out, and check, which only reports how that
// went.
bool isSetUp(const Expectation& e) {
    return e.verb == "copy" || e.verb == "folder";
}

ScenarioRun runScenario(const fs::path& script, const std::vector<Expectation>& expectations,
                        const std::string& name) {
    ScenarioRun run;
    // The process id keeps runs of two working copies at the same time apart.
    run.folder =
        fs::temp_directory_path() / ("quelmar-scenario-" + std::to_string(getpid()) + "-" + name);
    // Clears what an earlier process with the same id may have left, so that no old dump or trace
    // is taken for this run's.
    fs::remove_all(run.folder);
    fs::create_directories(run.folder / "root");
    std::string clock = "2026-12-22 12:00:00";
    // This loop ends before the program starts, so the set-up verbs work from anywhere in the
    // script, in their written order. Of several clock lines the last one counts.
    for (const Expectation& e : expectations) {
        if (e.verb == "clock") {
            clock = e.rest;
        }
        if (isSetUp(e)) {
            // The problems are joined into one text, so when one set-up verb fails, check reports
            // that text at every copy and folder line.
            run.setUpProblems += setUp(run.folder / "root", e);
        }
    }
    const std::string command =
        shellQuoted(QUELMAR_BINARY) + " script " + shellQuoted(script.string()) + " --root " +
        shellQuoted((run.folder / "root").string()) + " --dump " +
        shellQuoted((run.folder / "dump.json").string()) + " --trace " +
        shellQuoted((run.folder / "trace.txt").string()) + " --clock " + shellQuoted(clock) +
        " < /dev/null 2> " + shellQuoted((run.folder / "stderr.txt").string());
    const int raw = std::system(command.c_str());
    // The exit code has a meaning only after a normal exit. Otherwise the status is -1, which no
    // real exit code, 0 to 255, can equal.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.errors = readFile(run.folder / "stderr.txt");
    if (fs::exists(run.folder / "dump.json")) {
        run.dump = json::parse(readFile(run.folder / "dump.json"));
    }
    run.trace = fileLines(run.folder / "trace.txt");
    return run;
}

// The pointer leads into run.dump and is valid only while the run lives. No entry for the row
// gives nullptr, which checkRow takes as a cleared row.
const json* findRow(const ScenarioRun& run, int row) {
    for (const json& r : run.dump["rows"]) {
        if (r["row"] == row) {
            return &r;
        }
    }
    return nullptr;
}

bool sameValue(const json& got, const json& wanted) {
    if (got.is_number() && wanted.is_number()) {
        const double a = got.get<double>(), b = wanted.get<double>();
        // The tolerance is relative for large numbers and absolute below 1: a wanted 2000 allows a
        // difference of 0.2, a wanted 0.5 one of 0.0001.
        return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(b));
    }
    // Arrays are compared item by item so that the tolerance reaches nested numbers; arrays of
    // different lengths fall through to the plain comparison and differ.
    if (got.is_array() && wanted.is_array() && got.size() == wanted.size()) {
        for (std::size_t i = 0; i < got.size(); ++i) {
            if (!sameValue(got[i], wanted[i])) {
                return false;
            }
        }
        return true;
    }
    return got == wanted;
}

// "name", "name[i]" or "name[i][j]" in the dump's common fields.
json fieldValue(const ScenarioRun& run, const std::string& path) {
    const auto bracket = path.find('[');
    // Without a bracket the position is npos, and substr then takes the whole path as the name.
    const std::string name = path.substr(0, bracket);
    // A drafting setting, when the block has no field of that name.
    json value = run.dump["common"].contains(name) ? run.dump["common"][name]
                                                   : run.dump["drafting"].value(name, json());
    std::size_t at = bracket;
    while (at != std::string::npos && value.is_array()) {
        const auto close = path.find(']', at);
        const auto index = static_cast<std::size_t>(std::stoi(path.substr(at + 1, close - at - 1)));
        // Indexes count from 1, so "name[2][1]" reads value[1][0]. One out of range gives null,
        // which is no array and so ends the loop.
        value = index >= 1 && index <= value.size() ? value[index - 1] : json();
        at = path.find('[', close);
    }
    return value;
}

std::size_t countPrefix(const ScenarioRun& run, const std::string& prefix) {
    std::size_t n = 0;
    for (const std::string& line : run.trace) {
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a starts-with test.
        if (line.rfind(prefix, 0) == 0) {
            ++n;
        }
    }
    return n;
}

// Checks one row expectation: "N cleared" or "N key value ... [values a b c d]".
std::string checkRow(const ScenarioRun& run, const std::string& rest) {
    std::istringstream words(rest);
    int row = 0;
    words >> row;
    const json* r = findRow(run, row);
    std::string key;
    while (words >> key) {
        // This has to come before the test for a missing row, since here the missing row is the
        // wanted result.
        if (key == "cleared") {
            return r == nullptr ? "" : "row " + std::to_string(row) + " is not cleared";
        }
        if (r == nullptr) {
            return "row " + std::to_string(row) + " is cleared";
        }
        if (key == "values") {
            json wanted = json::array();
            double v = 0;
            // The count is tested before the read, so a key after the fourth number is left for
            // the outer loop. Fewer than four numbers make a shorter array, which does not match
            // four values.
            for (int i = 0; i < 4 && words >> v; ++i) {
                wanted.push_back(v);
            }
            if (!sameValue((*r)["values"], wanted)) {
                return "row " + std::to_string(row) + " values are " + (*r)["values"].dump();
            }
            continue;
        }
        std::string wanted;
        words >> wanted;
        // A hex value is compared as text, since its digits may be letters, which are no JSON.
        // Other values are JSON without blanks, so a text among them needs its quotes.
        const json want = key == "hex" ? json(wanted) : json::parse(wanted);
        if (!r->contains(key) || !sameValue((*r)[key], want)) {
            return "row " + std::to_string(row) + " " + key + " is " + r->value(key, json()).dump();
        }
    }
    return "";
}

// Returns what is wrong, or an empty text.
std::string check(const ScenarioRun& run, const Expectation& e) {
    // Nothing is left to check: runScenario has already handed the clock to the program.
    if (e.verb == "clock") {
        return "";
    }
    if (isSetUp(e)) {
        return run.setUpProblems;
    }
    if (e.verb == "exit") {
        return run.status == std::stoi(e.rest) ? "" : "exit status " + std::to_string(run.status);
    }
    if (e.verb == "message") {
        // A part of the error output is enough, unlike a trace line, which has to match whole.
        return run.errors.find(e.rest) != std::string::npos ? "" : "messages were: " + run.errors;
    }
    if (e.verb == "field") {
        std::istringstream words(e.rest);
        std::string name, wanted;
        words >> name;
        std::getline(words >> std::ws, wanted);
        const json got = fieldValue(run, name);
        // The wanted value is the whole rest of the line read as JSON, so arrays and quoted texts
        // may contain blanks.
        return sameValue(got, json::parse(wanted)) ? "" : name + " is " + got.dump();
    }
    if (e.verb == "row") {
        return checkRow(run, e.rest);
    }
    if (e.verb == "rows") {
        const auto n = run.dump["rows"].size();
        return n == std::stoul(e.rest) ? "" : "the table holds " + std::to_string(n) + " rows";
    }
    if (e.verb == "trace") {
        for (const std::string& line : run.trace) {
            if (line == e.rest) {
                return "";
            }
        }
        return "no trace line is exactly that";
    }
    if (e.verb == "trace-prefix" || e.verb == "no-trace-prefix") {
        const bool found = countPrefix(run, e.rest) > 0;
        // One comparison serves both verbs: with no-trace-prefix and nothing found, false equals
        // false and the expectation holds.
        return found == (e.verb == "trace-prefix") ? "" : found ? "found" : "not found";
    }
    if (e.verb == "trace-count") {
        std::istringstream words(e.rest);
        std::size_t wanted = 0;
        words >> wanted;
        std::string prefix;
        std::getline(words >> std::ws, prefix);
        const auto n = countPrefix(run, prefix);
        return n == wanted ? "" : std::to_string(n) + " lines start so";
    }
    if (e.verb == "file-line" || e.verb == "file-lines") {
        std::istringstream words(e.rest);
        std::string path, wanted;
        words >> path;
        std::getline(words >> std::ws, wanted);
        // The path here is the mapped one below the root, such as X/A/B, and not a DOS path as in
        // the set-up verbs.
        const auto lines = fileLines(run.folder / "root" / path);
        if (e.verb == "file-lines") {
            return lines.size() == std::stoul(wanted) ? ""
                                                      : std::to_string(lines.size()) + " lines";
        }
        // Written as a JSON string, the wanted line can show blanks at its ends and escaped
        // characters.
        const std::string line = json::parse(wanted).get<std::string>();
        for (const std::string& l : lines) {
            if (l == line) {
                return "";
            }
        }
        return "no such line in " + path;
    }
    // A misspelt verb fails the scenario instead of passing unnoticed.
    return "unknown expectation \"" + e.verb + "\"";
}

class ScenarioTest : public testing::Test {
public:
    explicit ScenarioTest(fs::path file) : script(std::move(file)) {}
    void TestBody() override {
        const auto expectations = readExpectations(script);
        std::string name = fs::relative(script, QUELMAR_SCENARIO_DIR).string();
        for (char& c : name) {
            // Makes the relative path a single folder name, so "a/b.qsc" becomes "a_b_qsc" and
            // scripts of the same name in different folders stay apart.
            c = (c == '/' || c == '.') ? '_' : c;
        }
        const ScenarioRun run = runScenario(script, expectations, name);
        bool failed = false;
        for (const Expectation& e : expectations) {
            const std::string problem = check(run, e);
            if (!problem.empty()) {
                failed = true;
                ADD_FAILURE_AT(script.c_str(), e.line)
                    << "#> " << e.verb << " " << e.rest << "\n  " << problem;
            }
        }
        if (failed) {
            std::ostringstream tail;
            // Shows the last 25 lines at most: of 40 lines it starts at index 15. The size test
            // keeps the unsigned subtraction from wrapping on a short trace.
            const std::size_t from = run.trace.size() > 25 ? run.trace.size() - 25 : 0;
            for (std::size_t i = from; i < run.trace.size(); ++i) {
                tail << "  " << run.trace[i] << '\n';
            }
            ADD_FAILURE() << "stderr: " << run.errors << "last trace lines:\n"
                          << tail.str() << "kept in " << run.folder.string();
        } else {
            fs::remove_all(run.folder);
        }
    }

private:
    fs::path script;
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    std::vector<fs::path> scripts;
    if (fs::is_directory(QUELMAR_SCENARIO_DIR)) {
        for (const auto& entry : fs::recursive_directory_iterator(QUELMAR_SCENARIO_DIR)) {
            if (entry.path().extension() == ".qsc") {
                scripts.push_back(entry.path());
            }
        }
    }
    scripts.push_back(QUELMAR_DEMO_SCRIPT);
    // A directory walk has no fixed order; sorting registers the tests in the same order on every
    // run.
    std::sort(scripts.begin(), scripts.end());
    for (const fs::path& script : scripts) {
        const std::string suite = script.parent_path().filename().string();
        const std::string name = script.stem().string();
        // The factory runs only inside RUN_ALL_TESTS, so it keeps its own copy of the path. The
        // suite is named after the script's folder and the test after the file.
        testing::RegisterTest(("Scenario_" + suite).c_str(), name.c_str(), nullptr, nullptr,
                              script.c_str(), 1,
                              [script]() -> testing::Test* { return new ScenarioTest(script); });
    }
    return RUN_ALL_TESTS();
}
