// libFuzzer target of the DXF import: each input is written as a DXF file
// into a data root of the fuzzer's own and imported end to end (both passes,
// the conversion, the symbol and drawing files). The import must end by
// starting the redraw program or the host, never by a crash, a hang or any
// other exception, and the table that the redraw gets must be well formed.

#include "commands/dxf/dxf2qlm.h"
#include "platform/engines/scripted_engine.h"
#include "platform/host/installation.h"
#include "state/attribute_word.h"
#include "tests/support/headless_session.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

namespace quelmar {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void fuzzFault(const std::string& what) {
    std::fprintf(stderr, "dxf fuzz: %s\n", what.c_str());
    std::abort();
}

// The data root, made once per fuzzer process and removed at its end.
struct FuzzRoot {
    FuzzRoot()
        : root(fs::temp_directory_path() / ("quelmar-dxf-fuzz-" + std::to_string(getpid()))) {
        fs::create_directories(root / "C" / "DXF");
        fs::create_directories(root / "C" / "QUELMAR" / "USERS" / "USER1" / "JOB1");
        fs::create_directories(root / "C" / "QUELMAR" / "SEGMENTS");
    }
    ~FuzzRoot() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    fs::path root;
};

class Answers : public InputSource {
public:
    InputEvent nextEvent(int16, int16) override { fuzzFault("the import read an event"); }
    text nextLine(const text& current) override {
        if (answers.empty()) {
            return current;
        }
        text answer = answers.front();
        answers.pop_front();
        return answer;
    }
    int16 nextYesNo() override { fuzzFault("the import asked a yes/no question"); }
    std::deque<text> answers{"FUZZ", "C:\\DXF"};
};

class AnyKey : public Keyboard {
public:
    void waitForKey() override {
        if (++waits > 1) {
            fuzzFault("the import waited twice for a key");
        }
        push("a");
    }
    int waits = 0;
};

// Every entity of rows 10 to entityCount - 1 a class that the import writes,
// with the rows that class takes.
void checkTable(const CommonBlock& c) {
    if (c.entityCount < 10 || c.entityCount > 6945) {
        fuzzFault("entityCount " + std::to_string(c.entityCount));
    }
    int row = 10;
    while (row < c.entityCount) {
        const Attributes a = decodeAttributes(c.entities.word(row, 1));
        int rows = 0;
        switch (a.entityClass) {
        case entityClass::line:
            rows = 1;
            break;
        case entityClass::circle:
        case entityClass::arc:
        case entityClass::symbolInsert:
            rows = 2;
            break;
        case entityClass::text:
            rows = a.size;
            break;
        default:
            fuzzFault("class " + std::to_string(a.entityClass) + " in row " + std::to_string(row));
        }
        if (a.size != rows || rows < 1) {
            fuzzFault("row " + std::to_string(row) + " of " + std::to_string(a.size) + " rows");
        }
        row += rows;
    }
    if (row != c.entityCount) {
        fuzzFault("the last entity runs past entityCount");
    }
}

void importOnce(const std::uint8_t* data, std::size_t size) {
    static const FuzzRoot fuzzRoot;
    // Symbols are numbered after those in the folder: each input starts from
    // $1 again, as in a fresh installation, and never runs out of numbers.
    std::error_code ignored;
    for (const auto& entry :
         fs::directory_iterator(fuzzRoot.root / "C" / "QUELMAR" / "SEGMENTS", ignored)) {
        fs::remove(entry.path(), ignored);
    }
    std::ofstream(fuzzRoot.root / "C" / "DXF" / "FUZZ.DXF", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Answers answers;
    AnyKey keys;
    NullTrace trace;
    testing_support::HeadlessSession headless(answers, keys, trace, fuzzRoot.root);
    const std::string started = headless.runUntilStart(runDxf2qlm);
    if (started == "C:\\QUELMAR\\REDRAW.EXE") {
        checkTable(headless.block);
    } else if (started != "C:\\QUELMAR\\FRONTDK.EXE") {
        fuzzFault("started " + (started.empty() ? std::string("nothing") : started));
    }
}

} // namespace
} // namespace quelmar

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quelmar::importOnce(data, size);
    return 0;
}
