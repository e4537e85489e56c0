#pragma once
// A session for the DXF import tests: a data root of its own with the job and
// symbol folders that saving needs, a DXF folder C:\DXF for the files a test
// writes, answers for the import's questions, keys for its waits, and the
// trace of every engine call. run() runs DXF2QLM to its end and tells which
// program it started.

#include "commands/dxf/dxf2qlm.h"
#include "platform/engines/scripted_engine.h"
#include "platform/host/installation.h"
#include "state/attribute_word.h"
#include "tests/support/headless_session.h"
#include "tests/support/temp_root.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quelmar::testing_support {

inline const std::string frontdk = "C:\\QUELMAR\\FRONTDK.EXE";
inline const std::string redraw = "C:\\QUELMAR\\REDRAW.EXE";

// The answers to the prompt-line questions, in order; once they run out, each
// question keeps its preset reply, as the Enter key does.
class QuestionAnswers : public InputSource {
public:
    InputEvent nextEvent(int16 x, int16 y) override {
        ADD_FAILURE() << "the import read a pointer event";
        return {x, y, 0, 3};
    }
    text nextLine(const text& current) override {
        asked.push_back(current);
        if (answers.empty()) {
            return current;
        }
        text answer = answers.front();
        answers.pop_front();
        return answer;
    }
    int16 nextYesNo() override {
        ADD_FAILURE() << "the import asked a yes/no question";
        return 1;
    }
    std::deque<text> answers;
    std::vector<text> asked; // the preset replies the questions came with
};

// Every wait gets a key; waits are counted.
class CountingKeyboard : public Keyboard {
public:
    void waitForKey() override {
        ++waits;
        push("a");
    }
    int waits = 0;
};

// Keeps every line; `onLine`, when set, sees each line as it is written, so a
// test can act at a given step of the import.
class KeptTrace : public Trace {
public:
    void write(const std::string& line) override {
        lines.push_back(line);
        if (onLine) {
            onLine(line);
        }
    }
    std::vector<std::string> lines;
    std::function<void(const std::string&)> onLine;
};

// A DXF text from its lines, each ended by LF.
inline std::string dxfLines(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* line : lines) {
        out += line;
        out += '\n';
    }
    return out;
}

// An ENTITIES section around entity groups, ended by ENDSEC and EOF.
inline std::string entitiesSection(const std::string& groups) {
    return "  0\nSECTION\n  2\nENTITIES\n" + groups + "  0\nENDSEC\n  0\nEOF\n";
}

// `count` LINEs of one DXF colour in an ENTITIES section: a part is saved
// after every 5991 of them.
inline std::string linesWithColour(int count, int colour) {
    std::string groups;
    for (int i = 0; i < count; ++i) {
        groups += "0\nLINE\n62\n" + std::to_string(colour) + "\n10\n" + std::to_string(i % 97) +
                  "\n20\n0\n11\n1\n21\n" + std::to_string(i % 89) + "\n";
    }
    return entitiesSection(groups);
}

// What the session reads and writes besides the block, made before it.
struct DxfSessionParts {
    TempRoot temp;
    QuestionAnswers input;
    KeptTrace trace;
    CountingKeyboard keyboard;
};

class DxfSession : public DxfSessionParts, public HeadlessSession {
public:
    DxfSession() : HeadlessSession(input, keyboard, trace, temp.root) {
        std::filesystem::create_directories(dxfFolder());
        std::filesystem::create_directories(jobFolder());
        std::filesystem::create_directories(segmentsFolder());
    }

    std::filesystem::path dxfFolder() const { return temp.root / "C" / "DXF"; }
    std::filesystem::path jobFolder() const {
        return temp.root / "C" / "QUELMAR" / "USERS" / "USER1" / "JOB1";
    }
    std::filesystem::path segmentsFolder() const {
        return temp.root / "C" / "QUELMAR" / "SEGMENTS";
    }

    void putDxf(const std::string& name, const std::string& bytes) {
        putFile(dxfFolder() / name, bytes);
    }

    // Runs DXF2QLM with the answers given; the path of the program it started.
    std::string run(std::initializer_list<text> answers) {
        input.answers.assign(answers.begin(), answers.end());
        return runUntilStart(runDxf2qlm);
    }

    // Imports `bytes` as C:\DXF\T.DXF with the calculated scale, or the one given.
    std::string import(const std::string& bytes, const text& scale = "") {
        putDxf("T.DXF", bytes);
        return scale.empty() ? run({"T", "C:\\DXF"}) : run({"T", "C:\\DXF", scale});
    }

    // The prompt-line texts shown, trailing blanks removed.
    std::vector<std::string> prompts() const {
        std::vector<std::string> shown;
        const std::string call = "selShowText \"";
        for (const std::string& line : trace.lines) {
            if (line.rfind(call, 0) == 0) {
                std::string t = line.substr(call.size(), line.find('"', call.size()) - call.size());
                t.erase(t.find_last_not_of(' ') + 1);
                shown.push_back(t);
            }
        }
        return shown;
    }

    int count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& line : trace.lines) {
            n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return n;
    }

    // The messages besides the summary that ends every import.
    int messagesBesidesSummary() const {
        return count("selShowMessage") - count("selShowMessage \"Converted:");
    }

    // The summary that ends the import, as its message shows it.
    std::string summary() const {
        const std::string call = "selShowMessage \"Converted:";
        for (const std::string& line : trace.lines) {
            if (line.rfind(call, 0) == 0) {
                return line.substr(call.size() - 10);
            }
        }
        return {};
    }

    Attributes attributes(int row) const { return decodeAttributes(block.entities.word(row, 1)); }
    // Columns 2 to 5 of a row.
    std::vector<real32> values(int row) const {
        return {block.entities.real(row, 2), block.entities.real(row, 3),
                block.entities.real(row, 4), block.entities.real(row, 5)};
    }
};

} // namespace quelmar::testing_support
