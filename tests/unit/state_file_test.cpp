/*
 * Checks that the COMMON block, the visible window and the drafting settings survive the way
 * through the state file, and what happens when the file cannot be used. Some tests call
 * writeStateFile and readStateFile directly, where a bad file throws StateFileError and leaves the
 * block as it was. Others call loadSessionState, which does not throw for such a file but gives a
 * fresh session, a problem text and the name under which the file was kept. usedBlock supplies the
 * contents, differingFields compares blocks, and the fixture gives each test a data root of its
 * own.
 */
#include "platform/host/installation.h"
#include "platform/host/state_file.h"
#include "state/attribute_word.h"

#include "tests/support/temp_root.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using testing_support::fileBytes;
using testing_support::putFile;
using testing_support::TempRoot;

// Every field of two blocks, compared by name, so that a field the state file
// forgets shows by name.
std::vector<std::string> differingFields(const CommonBlock& a, const CommonBlock& b) {
    // The first visit collects the addresses of b's fields, the second walks through a with i
    // counting along, so a's third field meets fieldsOfB[2]. The cast back to the field's type is
    // right only because visitFields goes through both blocks in the same order.
    std::vector<const void*> fieldsOfB;
    visitFields(b, [&](const char*, const auto& field) { fieldsOfB.push_back(&field); });
    std::vector<std::string> differing;
    std::size_t i = 0;
    visitFields(a, [&](const char* name, const auto& field) {
        using Field = std::decay_t<decltype(field)>;
        const Field& other = *static_cast<const Field*>(fieldsOfB[i++]);
        bool same = true;
        // Rows are compared as bytes, not as numbers: a cell may hold a word or a real, and a bit
        // pattern that is not a number would differ even from itself. The row count comes first,
        // so that a shorter table is not read past its end.
        if constexpr (std::is_same_v<Field, EntityTable>) {
            same = field.rows() == other.rows();
            for (int row = 1; same && row <= field.rows(); ++row) {
                same = field.rowBytes(row) == other.rowBytes(row);
            }
        } else if constexpr (std::is_same_v<Field, Table<int16>> ||
                             std::is_same_v<Field, Table<real32>>) {
            // Both sizes must agree before any cell is read; rows and columns count from 1.
            same = field.rows() == other.rows() && field.columns() == other.columns();
            for (int row = 1; same && row <= field.rows(); ++row) {
                for (int column = 1; same && column <= field.columns(); ++column) {
                    same = field(row, column) == other(row, column);
                }
            }
        } else {
            same = field == other;
        }
        if (!same) {
            differing.push_back(name);
        }
    });
    return differing;
}

// A block that differs from a fresh one in fields of every kind.
CommonBlock usedBlock() {
    CommonBlock c = newInstallationBlock();
    c.cursorX = 123.25f;
    c.lockAngle = -1.5f;
    c.subCommand = -7;
    // The length 9 is given because the text has a zero byte inside; without it the string would
    // end after "PART ", at 5 characters.
    c.drawingTitle = std::string("PART \0 1\xff", 9);
    c.packedAttributes = {1, 2, 3, 254};
    c.levelOn(4) = 0;
    // The lowest 16-bit value; the contour row below gets the highest.
    c.windowTable(3, 2) = -32768;
    c.workTable(200, 5) = 1e30f;
    c.contourRows(1000) = 32767;
    c.entities.setWord(10, 1, packAttributes({entityClass::line, 3, 4, 5, 0, 1}));
    // 0.1 has no exact binary form, so a value rounded on its way through the file would show.
    c.entities.setReal(10, 2, 0.1f);
    // Far behind the one drawing row in use, so a file that kept only the rows below entityCount
    // would fail the comparison.
    c.entities.setRowBytes(7000, {{{0xde, 0xad, 0xbe, 0xef}, {1, 0, 0, 0}, {}, {}, {9, 9, 9, 9}}});
    // One past the line in row 10; a fresh block has 10 here, which is how the tests tell the two
    // apart.
    c.entityCount = 11;
    return c;
}

class StateFileTest : public ::testing::Test {
protected:
    TempRoot temp;
    // Made from temp, so temp has to be declared before it.
    fs::path file = stateFilePath(temp.root);
};

TEST_F(StateFileTest, ReadsBackEveryFieldAndTheWindow) {
    const CommonBlock written = usedBlock();
    // Four different numbers, one negative and one at the 16-bit limit, so that swapped or cut
    // values are noticed.
    writeStateFile(file, written, {-100, 200, 30000, 32767}, {});
    CommonBlock read = newInstallationBlock();
    EngineWindow window;
    DraftingSettings drafting;
    readStateFile(file, read, window, drafting);
    EXPECT_EQ(differingFields(written, read), std::vector<std::string>{});
    EXPECT_EQ(window.xMin, -100);
    EXPECT_EQ(window.yMin, 200);
    EXPECT_EQ(window.xMax, 30000);
    EXPECT_EQ(window.yMax, 32767);
    // The comparison itself sees a changed field.
    read.drawingTitle = "PART 2";
    EXPECT_EQ(differingFields(written, read), std::vector<std::string>{"drawingTitle"});
}

TEST_F(StateFileTest, WritingReplacesTheFileAndLeavesNoTemporaryFile) {
    writeStateFile(file, newInstallationBlock(), {0, 0, 32000, 22800}, {});
    const CommonBlock second = usedBlock();
    // Written over an existing file, with other contents, so the values read below can come only
    // from this second call.
    writeStateFile(file, second, {1, 2, 3, 4}, {});
    CommonBlock read = newInstallationBlock();
    EngineWindow window;
    DraftingSettings drafting;
    readStateFile(file, read, window, drafting);
    EXPECT_EQ(read.entityCount, 11);
    EXPECT_EQ(window.xMax, 3);
    // Nothing else was put in the root, so its listing must be the state file alone; a temporary
    // file left behind would be a second entry.
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(temp.root), fs::directory_iterator()),
              std::vector<fs::path>{file});
}

struct Damage {
    const char* name;
    // Changes the bytes of a good file in place.
    void (*damage)(std::string& bytes);
};

// The first flips the lowest bit of the middle byte and keeps the length, so the size alone cannot
// give it away. The others take off the last 100 bytes, leave nothing, or put in text of another
// format.
const Damage damages[] = {
    {"OneByteChanged",
     [](std::string& b) { b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 1); }},
    {"CutShort", [](std::string& b) { b.resize(b.size() - 100); }},
    {"Empty", [](std::string& b) { b.clear(); }},
    {"NotAStateFile", [](std::string& b) { b = "{\"entityCount\": 10}"; }},
};

class DamagedStateFileTest : public StateFileTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStateFileTest, IsRefusedAndLeavesTheBlockAsItWas) {
    writeStateFile(file, usedBlock(), {1, 2, 3, 4}, {});
    std::string bytes = fileBytes(file);
    GetParam().damage(bytes);
    putFile(file, bytes);
    CommonBlock target = newInstallationBlock();
    // Differs from the 1, 2, 3, 4 in the file, so a window filled in before the damage was noticed
    // would show.
    EngineWindow window{5, 6, 7, 8};
    DraftingSettings drafting;
    EXPECT_THROW(readStateFile(file, target, window, drafting), StateFileError);
    // The file came from usedBlock, so a reader that filled the block field by field and only then
    // threw would leave differences here.
    EXPECT_EQ(differingFields(newInstallationBlock(), target), std::vector<std::string>{});
    EXPECT_EQ(window.xMin, 5);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStateFileTest, ::testing::ValuesIn(damages),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Paths that take the programs' writes out of the data root, in a file whose
// checksum is right: refused, and set aside when a session loads it.
struct EscapeCase {
    const char* name;
    // A pointer to the member, so that one test body can set whichever text field the case names.
    text CommonBlock::*field;
    const char* value;
};

class EscapingStateFileTest : public StateFileTest,
                              public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapingStateFileTest, IsRefusedAndSetAside) {
    CommonBlock escaping = usedBlock();
    escaping.*(GetParam().field) = GetParam().value;
    // Written by the ordinary writer, so the paths are refused on reading and not on writing.
    writeStateFile(file, escaping, {1, 2, 3, 4}, {});
    CommonBlock target = newInstallationBlock();
    EngineWindow window;
    DraftingSettings drafting;
    EXPECT_THROW(readStateFile(file, target, window, drafting), StateFileError);
    EXPECT_EQ(differingFields(newInstallationBlock(), target), std::vector<std::string>{});

    // Comes after the direct read, because loading moves the file away while readStateFile leaves
    // it in place.
    const LoadedState loaded = loadSessionState(temp.root);
    EXPECT_NE(loaded.problem.find("leaves the data root"), std::string::npos) << loaded.problem;
    EXPECT_EQ(loaded.keptAside, fs::path(file.string() + ".unreadable"));
    // The value of a fresh block, not the one from the file.
    EXPECT_EQ(loaded.common.usersRoot, "C:");
    EXPECT_FALSE(fs::exists(file));
}

// Three fields hold an absolute host path; the other three climb with ".." steps written with the
// programs' backslashes.
INSTANTIATE_TEST_SUITE_P(
    Paths, EscapingStateFileTest,
    ::testing::Values(EscapeCase{"usersRootNative", &CommonBlock::usersRoot, "/tmp/elsewhere"},
                      EscapeCase{"segmentsRootNative", &CommonBlock::segmentsRoot, "/tmp"},
                      EscapeCase{"homeDriveNative", &CommonBlock::homeDrive, "/tmp/x"},
                      EscapeCase{"homeDirClimbing", &CommonBlock::homeDirA, "\\..\\..\\etc"},
                      EscapeCase{"jobClimbing", &CommonBlock::jobDir, "..\\..\\..\\..\\.."},
                      EscapeCase{"userNumberClimbing", &CommonBlock::userNumber,
                                 "\\..\\..\\..\\x"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A folder or a FIFO at the state file's name is an unreadable state file:
// kept aside, and a fresh session starts (the alarm ends a test that hangs).
struct SpecialStateCase {
    const char* name;
    void (*make)(const fs::path& at);
};

class SpecialStateFileTest : public StateFileTest,
                             public ::testing::WithParamInterface<SpecialStateCase> {};

TEST_P(SpecialStateFileTest, IsKeptAsideAndAFreshSessionStarts) {
    GetParam().make(file);
    ::alarm(20);
    // A plain open of a FIFO for reading waits until something opens it for writing, which nothing
    // does here, so the loader has to find out the kind of file without waiting.
    const LoadedState loaded = loadSessionState(temp.root);
    ::alarm(0);
    EXPECT_NE(loaded.problem.find("not a regular file"), std::string::npos) << loaded.problem;
    EXPECT_EQ(loaded.keptAside, fs::path(file.string() + ".unreadable"));
    EXPECT_EQ(loaded.common.entityCount, 10);
    // symlink_status looks at the name itself and does not follow a link, so this says that
    // nothing at all is left under the name.
    EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialStateFileTest,
    ::testing::Values(
        SpecialStateCase{"folder", [](const fs::path& at) { fs::create_directory(at); }},
        SpecialStateCase{"fifo", [](const fs::path& at) { ::mkfifo(at.c_str(), 0600); }}),
    [](const auto& tested) { return std::string(tested.param.name); });

// One row too many is enough to be refused; the table is not cut to fit, and the target keeps its
// own size.
TEST_F(StateFileTest, AnEntityTableLongerThanTheInstallationsIsRefused) {
    CommonBlock larger = newInstallationBlock();
    larger.entities = EntityTable(entityTableRows + 1);
    writeStateFile(file, larger, {0, 0, 1, 1}, {});
    CommonBlock target = newInstallationBlock();
    EngineWindow window;
    DraftingSettings drafting;
    EXPECT_THROW(readStateFile(file, target, window, drafting), StateFileError);
    EXPECT_EQ(target.entities.rows(), entityTableRows);
}

// A session saved before the host kept its arrow symbols in the table, whose
// table had 7000 rows and working rows where the symbols now lie.
TEST_F(StateFileTest, AnOlderShorterEntityTableKeepsItsDrawingAndGetsTheSymbolsBack) {
    constexpr int olderRows = 7000;
    CommonBlock older = newInstallationBlock();
    older.entities = EntityTable(olderRows);
    older.entities.setWord(10, 1, packAttributes({entityClass::line, 3, 4, 5, 0, 1}));
    older.entities.setReal(10, 4, 250.5f);
    // Stands for an old working row at a place where the symbols now lie; it must not come back.
    older.entities.setRowBytes(6995, {{{1, 2, 3, 4}, {5, 6, 7, 8}, {}, {}, {}}});
    older.entityCount = 11;
    older.segmentCount = 0;
    writeStateFile(file, older, {0, 0, 32000, 22800}, {});

    CommonBlock read = newInstallationBlock();
    EngineWindow window;
    DraftingSettings drafting;
    readStateFile(file, read, window, drafting);
    const CommonBlock fresh = newInstallationBlock();
    EXPECT_EQ(read.entities.rows(), entityTableRows);
    EXPECT_EQ(read.entityCount, 11);
    // The drawing's row comes from the file, byte for byte.
    EXPECT_EQ(read.entities.rowBytes(10), older.entities.rowBytes(10));
    // Covers the old table's last rows, 6991 to 7000, and the rows it never had; all must equal a
    // fresh block's, so the bytes put in row 6995 are gone.
    for (int row = 6991; row <= entityTableRows; ++row) {
        EXPECT_EQ(read.entities.rowBytes(row), fresh.entities.rowBytes(row)) << "row " << row;
    }
    // The file says 0 segments. The count and the symbol row numbers are expected from the fresh
    // block, in step with the symbol rows restored above.
    EXPECT_EQ(read.segmentCount, fresh.segmentCount);
    EXPECT_EQ(read.symbolRows(1, 1), fresh.symbolRows(1, 1));
}

// The drafting settings follow the visible window, one by name. A file of a
// version before them, or one that has a setting this version does not know,
// still reads; the settings it lacks keep their first values.
std::string withSettingsReplaced(const std::string& bytes, const std::string& settings) {
    const std::string window = "visibleWindow";
    // After the name come one byte and four 16-bit values, so the window ends 13 + 1 + 8 = 22
    // bytes from where its name begins. What followed, the old settings and the old checksum, is
    // dropped.
    const std::size_t end = bytes.find(window) + window.size() + 1 + 4 * sizeof(int16);
    std::string body = bytes.substr(0, end) + settings;
    std::uint64_t hash = 14695981039346656037ull; // the file's FNV-1a checksum
    for (const char c : body) {
        // Through unsigned char, because a plain char may be signed and a byte above 127 would
        // then set the upper bits of the hash as well.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    // Appended lowest byte first, and only after the hash is complete, since the checksum does not
    // cover itself.
    for (std::size_t i = 0; i < sizeof hash; ++i) {
        body += static_cast<char>(hash >> (8 * i) & 0xff);
    }
    return body;
}

TEST_F(StateFileTest, DraftingSettingsAreKeptAndOlderOrLaterFilesStillRead) {
    DraftingSettings written;
    written.textHeight = 7.5f;
    written.symbolLevel = 9;
    writeStateFile(file, usedBlock(), {1, 2, 3, 4}, written);
    const std::string bytes = fileBytes(file);
    struct Variant {
        const char* name;
        std::string settings;
        real32 textHeight;
        int16 symbolLevel;
    };
    // A length byte, the name, one byte, then the value with its low byte first: 1 + 11 + 1 + 2 =
    // 15 bytes, value 4. The length is passed because the last byte is zero.
    const std::string oneInt16 = std::string("\x0b"
                                             "symbolLevel"
                                             "\x01"
                                             "\x04\x00",
                                             15);
    // The length byte stands in a literal of its own: written together with the name, \x0d would
    // swallow the "f" of futureSetting as another hex digit.
    const std::string unknown = std::string("\x0d"
                                            "futureSetting"
                                            "\x01"
                                            "\x07\x00",
                                            17);
    // "as written" must stay first, because it reads the file as writeStateFile left it and the
    // later variants overwrite it. An empty text means leave the file alone, "-" means no settings
    // at all. 2.5 and 3 are the first values, which return wherever the file lacks a setting.
    for (const Variant& v :
         {Variant{"as written", "", 7.5f, 9}, Variant{"without settings", "-", 2.5f, 3},
          Variant{"one setting and one unknown", oneInt16 + unknown, 2.5f, 4}}) {
        if (!v.settings.empty()) {
            // Built from the saved bytes each time, so no variant carries over anything from the
            // one before.
            putFile(file, withSettingsReplaced(bytes, v.settings == "-" ? "" : v.settings));
        }
        CommonBlock read = newInstallationBlock();
        EngineWindow window;
        DraftingSettings drafting;
        readStateFile(file, read, window, drafting);
        EXPECT_EQ(drafting.textHeight, v.textHeight) << v.name;
        EXPECT_EQ(drafting.symbolLevel, v.symbolLevel) << v.name;
        EXPECT_EQ(read.entityCount, 11) << v.name;
    }
}

TEST_F(StateFileTest, LoadingWithoutAFileStartsAFreshSession) {
    const LoadedState loaded = loadSessionState(temp.root);
    // A missing file is an ordinary start, not a problem to report.
    EXPECT_EQ(loaded.problem, "");
    EXPECT_EQ(loaded.common.entityCount, 10);
    EXPECT_EQ(loaded.window, startWindow(newInstallationBlock()));
}

TEST_F(StateFileTest, LoadingGivesTheSavedSession) {
    writeStateFile(file, usedBlock(), {10, 20, 30, 40}, {});
    const LoadedState loaded = loadSessionState(temp.root);
    EXPECT_EQ(loaded.problem, "");
    // usedBlock gives the same contents at each call, so a second one can stand for what was
    // written.
    EXPECT_EQ(differingFields(usedBlock(), loaded.common), std::vector<std::string>{});
    EXPECT_EQ(loaded.window.yMax, 40);
}

TEST_F(StateFileTest, AnUnreadableFileIsKeptAsideUnderANewNameEachTime) {
    putFile(file, "not a state");
    const LoadedState first = loadSessionState(temp.root);
    EXPECT_NE(first.problem, "");
    EXPECT_EQ(first.keptAside, fs::path(file.string() + ".unreadable"));
    EXPECT_EQ(first.common.entityCount, 10);
    EXPECT_EQ(first.window, startWindow(newInstallationBlock()));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(fileBytes(first.keptAside), "not a state");

    putFile(file, "broken again");
    // The first load moved its file away, so this one is new under the old name. Since
    // ".unreadable" is taken, it gets "-2", and the bytes kept first must still be there.
    const LoadedState second = loadSessionState(temp.root);
    EXPECT_EQ(second.keptAside, fs::path(file.string() + ".unreadable-2"));
    EXPECT_EQ(fileBytes(first.keptAside), "not a state");
    EXPECT_EQ(fileBytes(second.keptAside), "broken again");
}

} // namespace
} // namespace quelmar
