// DXF2QLM as a whole: the start-up check, the three questions, the file name
// and path rules, the way back to the host, saving the drawing and its parts,
// the end with the redraw program or "Nothing found", and the conversion
// error for every failure of the import.

#include "runtime/lock_file.h"
#include "runtime/number_forms.h"
#include "tests/support/memory_limit.h"
#include "tests/unit/dxf_test_session.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace quelmar {
namespace {

using testing_support::DxfSession;
using testing_support::entitiesSection;
using testing_support::fileBytes;
using testing_support::frontdk;
using testing_support::redraw;

// One line from (0, 0) to (100, 50), the smallest drawing that converts. Its width of 100 is what
// makes the calculated scale 780 / 100 = 7.8.
const std::string oneLine = entitiesSection("0\nLINE\n10\n0\n20\n0\n11\n100\n21\n50\n");

// Each line runs from (i % 100, 0) to (0, 5). The start x tells neighbouring lines apart, and from
// 100 lines on the drawing is 99 wide however many follow, so the calculated scale stays the same.
std::string lineGroups(int count) {
    std::string groups;
    for (int i = 0; i < count; ++i) {
        groups += "0\nLINE\n10\n" + std::to_string(i % 100) + "\n20\n0\n11\n0\n21\n5\n";
    }
    return groups;
}

std::string lines(int count) {
    return entitiesSection(lineGroups(count));
}

// A text whose characters are wider than a real32 holds: only the conversion
// pass, not the scan, works out the width.
const std::string textTooWide = "0\nTEXT\n10\n0\n20\n0\n40\n1\n41\n1e39\n1\nA\n";

// GoogleTest builds a new fixture object for each test, so no test sees another's folders or
// trace. Runs within one test share the session, and its trace goes on growing from run to run.
class DxfRunTest : public ::testing::Test {
protected:
    std::vector<std::string> questions() const {
        std::vector<std::string> asked;
        for (const std::string& l : d.trace.lines) {
            if (l.rfind("selInputLine ", 0) == 0) {
                // The opening quote is at position 13, right after "selInputLine ", so the search
                // for the closing one starts at 14. With the closing quote at q the length q - 12
                // keeps both quotes: for "Hi" they are at 13 and 16, which gives 4 characters.
                asked.push_back(l.substr(13, l.find('"', 14) - 12));
            }
        }
        return asked;
    }
    // Records are 78 bytes long and counted from 1, so record 2 starts at byte 78. A record that
    // starts beyond the end of the file makes substr throw, which fails the test.
    std::string directoryRecord(long record) const {
        return fileBytes(d.jobFolder() / "DIRECT.DAT")
            .substr(static_cast<std::size_t>(record - 1) * 78, 78);
    }
    DxfSession d;
};

TEST_F(DxfRunTest, AsksForNamePathAndScaleWithTheirPresetReplies) {
    d.putDxf("T.DXF", oneLine);
    // Only two replies are typed. The scale question gets none, and the calculated scale then
    // stands.
    ASSERT_EQ(d.run({"T", "C:\\DXF"}), redraw);
    EXPECT_EQ(questions(),
              (std::vector<std::string>{"\"Enter DXF File name \"",
                                        "\"Enter Path where to find DXF File. \"",
                                        "\"Calculated SCALE= 7.8 Enter new scale if required.\""}));
    // The preset replies are blank fields of the width each question allows: 8 for the name, 60
    // for the path and 8 for the scale.
    EXPECT_EQ(d.input.asked, (std::vector<text>{text(8, ' '), text(60, ' '), text(8, ' ')}));
}

struct NameCase {
    const char* name;
    const char* typed;
    const char* file; // the file that must exist, and the drawing name saved
};

class DxfFileNameTest : public DxfRunTest, public ::testing::WithParamInterface<NameCase> {};

// The file is put under the expected name only, so reaching the redraw already proves that the
// typed name was completed as the case says. The block and the directory must then carry that same
// name.
TEST_P(DxfFileNameTest, GetsDxfAppendedOnlyWithoutADxfExtension) {
    d.putDxf(GetParam().file, oneLine);
    ASSERT_EQ(d.run({GetParam().typed, "C:\\DXF"}), redraw);
    EXPECT_EQ(d.block.drawingName, GetParam().file);
    // The name starts the 30-character field at the front of the record; position 0 is asked for
    // because blanks may follow it.
    EXPECT_EQ(directoryRecord(2).substr(0, 30).find(GetParam().file), 0u);
}

// Only .dxf and .DXF count as the extension: "Plan.Dxf" gets a second one. It need not stand at
// the end, as "A.DXF.OLD" is left alone.
INSTANTIATE_TEST_SUITE_P(Names, DxfFileNameTest,
                         ::testing::Values(NameCase{"plain", "PLAN", "PLAN.DXF"},
                                           NameCase{"lowerExtension", "plan.dxf", "plan.dxf"},
                                           NameCase{"upperExtension", "PLAN.DXF", "PLAN.DXF"},
                                           NameCase{"mixedExtension", "Plan.Dxf", "Plan.Dxf.DXF"},
                                           NameCase{"extensionInside", "A.DXF.OLD", "A.DXF.OLD"},
                                           NameCase{"trailingBlanksGo", "PLAN   ", "PLAN.DXF"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(DxfRunTest, APathWithItsBackslashGetsNoSecond) {
    d.putDxf("T.DXF", oneLine);
    EXPECT_EQ(d.run({"T", "C:\\DXF\\"}), redraw);
}

TEST_F(DxfRunTest, AFileThatCannotBeOpenedAsksAgainWithoutAMessage) {
    d.putDxf("T.DXF", oneLine);
    std::filesystem::create_directories(d.dxfFolder() / "DIR.DXF");
    ASSERT_EQ(d.run({"NOPE", "C:\\DXF", "DIR", "C:\\DXF", "T", "C:\\..\\..\\OUT", "T", "C:\\DXF"}),
              redraw);
    EXPECT_EQ(d.count("selInputLine \"Enter DXF File name \""), 4);
    EXPECT_EQ(d.messagesBesidesSummary(), 0);
    EXPECT_EQ(d.block.drawingName, "T.DXF");
}

// A FIFO, a device and a socket: each is refused as a file that cannot be
// opened, and none may keep the import waiting in the open (the alarm ends a
// test that hangs).
struct SpecialFileCase {
    const char* name;
    // Creates the special file at the path it is given, before the import is started.
    std::function<void(const std::filesystem::path&)> make;
};

// Bound by its name within the folder, since a socket's path must be short.
void bindSocket(const std::filesystem::path& at) {
    // The current folder belongs to the whole process, so it is remembered here and must be put
    // back before this function ends.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(at.parent_path());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Only the file name goes into the fixed array sun_path; SPECIAL.DXF takes 12 bytes with its
    // NUL, while a full temporary path might not fit.
    std::strcpy(address.sun_path, at.filename().c_str());
    // Binding is what creates the socket's file. The file stays when the descriptor is closed, so
    // the import finds a socket that nobody listens on.
    const int bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::close(fd);
    std::filesystem::current_path(before);
    // The check comes after the folder is restored, because a failed ASSERT returns at once and
    // would leave later tests in the wrong folder.
    ASSERT_EQ(bound, 0);
}

class DxfSpecialFileTest : public DxfRunTest,
                           public ::testing::WithParamInterface<SpecialFileCase> {};

TEST_P(DxfSpecialFileTest, IsRefusedLikeAMissingFileWithoutWaiting) {
    d.putDxf("T.DXF", oneLine);
    GetParam().make(d.dxfFolder() / "SPECIAL.DXF");
    ::alarm(20);
    const std::string started = d.run({"SPECIAL", "C:\\DXF", "T", "C:\\DXF"});
    ::alarm(0);
    EXPECT_EQ(started, redraw);
    EXPECT_EQ(d.count("selInputLine \"Enter DXF File name \""), 2);
    EXPECT_EQ(d.messagesBesidesSummary(), 0);
    EXPECT_EQ(d.block.drawingName, "T.DXF");
}

INSTANTIATE_TEST_SUITE_P(Kinds, DxfSpecialFileTest,
                         ::testing::Values(SpecialFileCase{"fifo",
                                                           [](const std::filesystem::path& at) {
                                                               // Opening a FIFO for reading normally waits until
                                                               // some program opens it for writing, and here none
                                                               // ever does.
                                                               ASSERT_EQ(::mkfifo(at.c_str(), 0600),
                                                                         0);
                                                           }},
                                           SpecialFileCase{"device",
                                                           [](const std::filesystem::path& at) {
                                                               // /dev/zero never comes to an end, so a reader that
                                                               // accepted it would read on for ever. The link also
                                                               // shows that the kind of its target counts, not that
                                                               // of the link.
                                                               std::filesystem::create_symlink(
                                                                   "/dev/zero", at);
                                                           }},
                                           SpecialFileCase{"socket", bindSocket}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A NUL ends a name for the system, so "T", NUL would open the file T: a name
// or path with a control character is refused like a file that cannot be
// opened.
TEST_F(DxfRunTest, ANameOrPathWithAControlCharacterIsAskedAgain) {
    // The file T holds a circle and T.DXF a line. Should a name be cut at its NUL and T be opened
    // after all, the class in row 10 would give it away.
    d.putDxf("T", "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n10\n0\n20\n0\n40\n5\n0\nENDSEC\n0\nEOF\n");
    d.putDxf("T.DXF", oneLine);
    // The explicit lengths keep the NUL in the strings, which a plain literal would lose: "C:\DXF"
    // has 6 characters and the NUL is the seventh. Three bad pairs and a good one make four name
    // questions.
    ASSERT_EQ(d.run({text("T\0", 2), "C:\\DXF", "T\x1b", "C:\\DXF", "T", text("C:\\DXF\0", 7), "T",
                     "C:\\DXF"}),
              redraw);
    EXPECT_EQ(d.count("selInputLine \"Enter DXF File name \""), 4);
    EXPECT_EQ(d.block.drawingName, "T.DXF");
    EXPECT_EQ(d.attributes(10).entityClass, entityClass::line);
}

TEST_F(DxfRunTest, AnEmptyAnswerGoesBackToTheHostAndLeavesTheDrawing) {
    d.block.entityCount = 14;
    // A mark in the table, so that a drawing cleared or rewritten on the way out would be noticed.
    d.block.entities.setReal(12, 2, 7);
    EXPECT_EQ(d.run({"   "}), frontdk);
    EXPECT_EQ(d.block.entityCount, 14);
    EXPECT_EQ(d.block.entities.real(12, 2), 7);
    EXPECT_EQ(questions().size(), 1u);

    // This time the name is given and the path is empty. The trace still holds the one question of
    // the first run, so two more make three.
    EXPECT_EQ(d.run({"T", ""}), frontdk);
    EXPECT_EQ(d.block.entityCount, 14);
    EXPECT_EQ(questions().size(), 3u);
}

TEST_F(DxfRunTest, ABlockNotFromTheHostIsWarnedAboutAndHandedBack) {
    // Any import would succeed with the file put below, so only this changed marker can send the
    // run back to the host.
    d.block.hostMarker = "QUELMAR ";
    d.putDxf("T.DXF", oneLine);
    EXPECT_EQ(d.run({"T", "C:\\DXF"}), frontdk);
    EXPECT_TRUE(questions().empty());
    EXPECT_EQ(d.count("selPrintAt \"            Warning Quelmar Memory Corrupted\""), 1);
    // 10 is the count of an empty drawing: rows 1 to 9 are the header and row 10 is the first free
    // one.
    EXPECT_EQ(d.block.entityCount, 10);
    EXPECT_FALSE(std::filesystem::exists(d.jobFolder() / "DIRECT.DAT"));
}

TEST_F(DxfRunTest, ASuccessfulImportSavesTheDrawingAndStartsTheRedraw) {
    d.block.moduleName = "HOSTMENU";
    d.block.cursorX = 12;
    d.block.cursorY = 34;
    // A wrong value on purpose: the import must set it to pi again, while the module name and the
    // cursor above must come through unchanged.
    d.block.piValue = 3;
    d.putDxf("T.DXF", oneLine);
    ASSERT_EQ(d.run({"T", "C:\\DXF"}), redraw);
    EXPECT_EQ(d.block.moduleName, "HOSTMENU");
    EXPECT_EQ(d.block.cursorX, 12);
    EXPECT_EQ(d.block.cursorY, 34);
    EXPECT_EQ(d.block.piValue, std::numbers::pi_v<real32>);
    EXPECT_EQ(d.block.drawingName, "T.DXF");
    EXPECT_EQ(d.block.drawingTitle, "PART 1");
    EXPECT_EQ(d.block.importMarker, 10);
    EXPECT_EQ(d.block.entityCount, 11);
    // The free entities are 6945 less the entity count, here with the one line in row 10 and the
    // count at 11.
    EXPECT_EQ(d.block.freeEntities, 6945 - 11);
    EXPECT_EQ(directoryRecord(2).substr(38, 30), "PART 1" + std::string(24, ' '));
    // A drawing file holds 20 bytes a row and includes the free row after the last entity: rows 1
    // to 11 for a single line. Its number 2 is also the number of its directory record.
    EXPECT_EQ(fileBytes(d.jobFolder() / "2.DRW").size(), 20u * 11);
    const std::vector<std::string> p = d.prompts();
    // The number of prompts must be right before they are indexed.
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[1], "Converting File T.DXF");
    EXPECT_EQ(p[2], "Saving drawing - T.DXF  File no.  2");
}

TEST_F(DxfRunTest, TheHeaderRowsHoldTheImportsValues) {
    d.putDxf("T.DXF", oneLine);
    ASSERT_EQ(d.run({"T", "C:\\DXF"}), redraw);
    const EntityTable& t = d.block.entities;
    // Row 1 begins with the entity count, 11 for one line. The array counts from 0 and the table
    // from 1, hence the - 1 in the comparison.
    const real32 expected[9][5] = {{11, 1, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 5, 3, 1},
                                   {5, 1, 3, 45, 4}, {1, 1, 1, 1, 2}, {1, 1, 3, 6, 5},
                                   {3, 2, 1, 5, 5},  {0, 0, 1, 3, 0}, {0, 11, 0, 0, 0}};
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 5; ++column) {
            EXPECT_EQ(t.real(row, column), expected[row - 1][column - 1])
                << "row " << row << " column " << column;
        }
    }
}

TEST_F(DxfRunTest, NothingToConvertIsSaidAndTheHostStarted) {
    d.putDxf("T.DXF", entitiesSection("0\nXLINE\n10\n1\n20\n1\n0\nTEXT\n1\n   \n"));
    EXPECT_EQ(d.run({"T", "C:\\DXF"}), frontdk);
    EXPECT_EQ(d.prompts().back(), "Nothing found to convert. Press any key");
    EXPECT_EQ(d.keyboard.waits, 1);
    EXPECT_FALSE(std::filesystem::exists(d.jobFolder() / "DIRECT.DAT"));
    // The run ended whole: its journal is empty, and the next start finds
    // nothing cut off.
    EXPECT_EQ(fileBytes(d.jobFolder() / "IMPORT.LCK"), "");
    d.putDxf("U.DXF", oneLine);
    ASSERT_EQ(d.run({"U", "C:\\DXF"}), redraw);
    EXPECT_EQ(d.count("selShowMessage \"The import of T.DXF was cut off"), 0);
}

// 7000 lines: rows 10 to 6000 hold 5991 of them when the 5991st takes the
// table past row 6000; the other 1009 are part 2, which stays in the table.
TEST_F(DxfRunTest, ADrawingPastSixThousandRowsIsSavedInParts) {
    d.putDxf("T.DXF", lines(7000));
    ASSERT_EQ(d.run({"T", "C:\\DXF"}), redraw);
    EXPECT_EQ(directoryRecord(2).substr(38, 6), "PART 1");
    EXPECT_EQ(directoryRecord(3).substr(38, 6), "PART 2");
    EXPECT_EQ(fileBytes(d.jobFolder() / "2.DRW").size(), 20u * (10 + 5991));
    EXPECT_EQ(fileBytes(d.jobFolder() / "3.DRW").size(), 20u * (10 + 1009));
    EXPECT_EQ(d.block.entityCount, 10 + 1009);
    EXPECT_EQ(d.block.drawingTitle, "PART 2");
    // Part 2 starts with line 5991 (from 0), whose x is 91.
    EXPECT_NEAR(d.block.entities.real(10, 2), (91 - d.block.viewMinX) * (780.0f / 99), 1e-2);
    const std::string part1 = fileBytes(d.jobFolder() / "2.DRW");
    EXPECT_EQ(part1.substr(20 * 6000, 20), std::string(20, '\0')); // row 6001, the free row
    // Row r starts at byte 20 * (r - 1), so row 6000 starts at 20 * 5999. Byte 3 of its word is
    // the number of rows the entity takes, 1 for a line.
    EXPECT_EQ(part1[20 * 5999 + 3], '\1');                         // row 6000 a line
}

TEST_F(DxfRunTest, APartFilledByTheLastEntityIsTheDrawingTheRedrawGets) {
    // Exactly as many lines as fill part 1: rows 10 to 6000, count 6001. No entity is left for a
    // second part.
    d.putDxf("T.DXF", lines(5991));
    ASSERT_EQ(d.run({"T", "C:\\DXF"}), redraw);
    EXPECT_EQ(d.count("selShowText \"Nothing found"), 0);
    EXPECT_EQ(d.block.entityCount, 6001);
    EXPECT_EQ(d.attributes(6000).entityClass, entityClass::line);
    EXPECT_EQ(d.block.entities.real(1, 1), 6001);
    // Two records, the first one and that of part 1: no empty part 2 was saved. The table must
    // still hold part 1, since the redraw draws from there.
    EXPECT_EQ(fileBytes(d.jobFolder() / "DIRECT.DAT").size(), 2u * 78);
}

// 7000 vertices make 6999 segments: the polyline goes on in part 2 once part
// 1 is full, instead of losing its segments beyond row 6945.
TEST_F(DxfRunTest, APolylineLongerThanAPartGoesOnInTheNextPart) {
    std::string vertices;
    for (int i = 0; i < 7000; ++i) {
        vertices += "0\nVERTEX\n10\n" + std::to_string(i % 2) + "\n20\n" + std::to_string(i) + "\n";
    }
    d.putDxf("T.DXF", entitiesSection("0\nPOLYLINE\n" + vertices + "0\nSEQEND\n"));
    ASSERT_EQ(d.run({"T", "C:\\DXF"}), redraw);
    EXPECT_EQ(d.messagesBesidesSummary(), 0);
    EXPECT_EQ(fileBytes(d.jobFolder() / "2.DRW").size(), 20u * (10 + 5991));
    EXPECT_EQ(fileBytes(d.jobFolder() / "3.DRW").size(), 20u * (10 + 1008));
    EXPECT_EQ(d.block.entityCount, 10 + 1008);
}

// The same with an LWPOLYLINE of half circles: part 1 takes 2996 arcs, the
// first to pass row 6000, and part 2 the other 503.
TEST_F(DxfRunTest, AnLwPolylineLongerThanAPartGoesOnInTheNextPart) {
    std::string vertices = "0\nLWPOLYLINE\n";
    for (int i = 0; i < 3500; ++i) {
        vertices += "10\n" + std::to_string(i % 2) + "\n20\n" + std::to_string(i) + "\n42\n1\n";
    }
    d.putDxf("T.DXF", entitiesSection(vertices));
    ASSERT_EQ(d.run({"T", "C:\\DXF"}), redraw);
    EXPECT_EQ(d.messagesBesidesSummary(), 0);
    EXPECT_EQ(fileBytes(d.jobFolder() / "2.DRW").size(), 20u * (10 + 2 * 2996));
    EXPECT_EQ(fileBytes(d.jobFolder() / "3.DRW").size(), 20u * (10 + 2 * 503));
    EXPECT_EQ(d.attributes(10 + 2 * 502).entityClass, entityClass::arc);
}

// A file cut short before its EOF line imports as far as it goes, with a word
// of it and of the parts written; a whole file gets no such word.
struct EarlyEndCase {
    const char* name;
    std::string dxf;
    const char* started;
    const char* message; // empty: none
};

class DxfEarlyEndTest : public DxfRunTest, public ::testing::WithParamInterface<EarlyEndCase> {};

TEST_P(DxfEarlyEndTest, SaysThatTheFileEndedEarlyAndHowManyPartsWereWritten) {
    d.putDxf("T.DXF", GetParam().dxf);
    EXPECT_EQ(d.run({"T", "C:\\DXF"}), GetParam().started);
    const std::string said = GetParam().message;
    // First the start of the message is counted, so that a whole file which gets any such message
    // fails as well. The exact words with the number of parts are then checked for the cut files
    // only.
    EXPECT_EQ(d.count("selShowMessage \"The DXF file ended early"), said.empty() ? 0 : 1);
    if (!said.empty()) {
        EXPECT_EQ(d.count("selShowMessage \"" + said + "\""), 1);
    }
}

// Begins like a whole file but stops after the last entity, with neither ENDSEC nor EOF.
std::string cutShort(int lineCount) {
    return "  0\nSECTION\n  2\nENTITIES\n" + lineGroups(lineCount);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DxfEarlyEndTest,
    ::testing::Values(
        EarlyEndCase{"whole", lines(7000), testing_support::redraw.c_str(), ""},
        EarlyEndCase{"cutInTheSecondPart", cutShort(7000), testing_support::redraw.c_str(),
                     "The DXF file ended early, without its EOF line. Parts written: 2"},
        EarlyEndCase{"cutWithinALine", cutShort(7000).substr(0, cutShort(7000).size() - 12),
                     testing_support::redraw.c_str(),
                     "The DXF file ended early, without its EOF line. Parts written: 2"},
        EarlyEndCase{"cutInTheFirstPart", cutShort(3000), testing_support::redraw.c_str(),
                     "The DXF file ended early, without its EOF line. Parts written: 1"},
        EarlyEndCase{"cutBeforeAnyEntity", "  0\nSECTION\n  2\nENTITIES\n  0\nXLINE\n",
                     testing_support::frontdk.c_str(),
                     "The DXF file ended early, without its EOF line. Parts written: 0"},
        EarlyEndCase{"eofValueIsNoEnd", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\nEOF\n",
                     testing_support::redraw.c_str(),
                     "The DXF file ended early, without its EOF line. Parts written: 1"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Importing a file again that now gives fewer parts: the parts of the earlier
// import beyond the new last one lose their records and files, also when the
// new file was cut short.
TEST_F(DxfRunTest, AReimportWithFewerPartsRemovesTheEarlierLaterParts) {
    // 13000 lines make three parts, 5991 + 5991 + 1018, in the records 2, 3 and 4. OTHER.DXF then
    // takes record 5, behind the part that is to go.
    d.putDxf("T.DXF", lines(13000));
    ASSERT_EQ(d.run({"T", "C:\\DXF"}), redraw);
    ASSERT_TRUE(std::filesystem::exists(d.jobFolder() / "4.DRW"));
    d.putDxf("OTHER.DXF", oneLine);
    ASSERT_EQ(d.run({"OTHER", "C:\\DXF"}), redraw);

    // 6500 lines need only two parts, 5991 + 509, so the old third part in record 4 is left over.
    d.putDxf("T.DXF", cutShort(6500));
    ASSERT_EQ(d.run({"T", "C:\\DXF"}), redraw);
    EXPECT_EQ(directoryRecord(2).substr(38, 6), "PART 1");
    EXPECT_EQ(directoryRecord(3).substr(38, 6), "PART 2");
    // The record is blanked and not taken out, because the records behind it must keep their
    // numbers: OTHER.DXF still belongs to 5.DRW.
    EXPECT_EQ(directoryRecord(4), std::string(78, ' '));
    EXPECT_EQ(directoryRecord(5).substr(0, 9), "OTHER.DXF");
    EXPECT_FALSE(std::filesystem::exists(d.jobFolder() / "4.DRW"));
    EXPECT_TRUE(std::filesystem::exists(d.jobFolder() / "5.DRW"));
    EXPECT_EQ(d.block.drawingTitle, "PART 2");
}

// Two DXF files whose names share the 30 characters of the name field, the
// shorter filling it: whichever is imported second takes records of its own,
// and the parts, records and drawing files of the first stay as they were.
struct FullNamePairCase {
    const char* name;
    std::string first, second;
};

class DxfFullNamePairTest : public DxfRunTest,
                            public ::testing::WithParamInterface<FullNamePairCase> {};

TEST_P(DxfFullNamePairTest, EachFileKeepsItsOwnParts) {
    d.putDxf(GetParam().first, lines(19000));
    ASSERT_EQ(d.run({GetParam().first, "C:\\DXF"}), redraw);
    ASSERT_EQ(directoryRecord(5).substr(38, 6), "PART 4");
    std::vector<std::string> records, drawings;
    for (int record = 2; record <= 5; ++record) {
        records.push_back(directoryRecord(record));
        drawings.push_back(fileBytes(d.jobFolder() / (std::to_string(record) + ".DRW")));
    }

    d.putDxf(GetParam().second, oneLine);
    ASSERT_EQ(d.run({GetParam().second, "C:\\DXF"}), redraw);
    for (int record = 2; record <= 5; ++record) {
        EXPECT_EQ(directoryRecord(record), records[static_cast<std::size_t>(record - 2)])
            << "record " << record;
        EXPECT_EQ(fileBytes(d.jobFolder() / (std::to_string(record) + ".DRW")),
                  drawings[static_cast<std::size_t>(record - 2)])
            << "drawing file " << record;
    }
    EXPECT_EQ(directoryRecord(6).substr(38, 6), "PART 1");
    EXPECT_EQ(directoryRecord(1).substr(68, 8), "6       ");
    EXPECT_TRUE(std::filesystem::exists(d.jobFolder() / "6.DRW"));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, DxfFullNamePairTest,
    ::testing::Values(FullNamePairCase{"longerFirst", "floorplan_building_north_A.dxf.bak",
                                       "floorplan_building_north_A.dxf"},
                      FullNamePairCase{"fullNameFirst", "floorplan_building_north_A.dxf",
                                       "floorplan_building_north_A.dxf.bak"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The most records that the header's 16-bit count can name: the import still
// finds its record and frees the parts beyond its last one.
TEST_F(DxfRunTest, AHeaderCountingTheMostRecordsTakesAnImport) {
    const auto record = [](const std::string& name, const std::string& title) {
        std::string line = name;
        line.resize(30, ' ');
        line += "01-01-25" + title;
        line.resize(68, ' ');
        return line + "220     0 ";
    };
    testing_support::putFile(d.jobFolder() / "DIRECT.DAT", std::string(68, ' ') + "32767     " +
                                                               record("T.DXF", "PART 1") +
                                                               record("T.DXF", "PART 2"));
    testing_support::putFile(d.jobFolder() / "2.DRW", std::string(220, '\x22'));
    testing_support::putFile(d.jobFolder() / "3.DRW", std::string(220, '\x33'));

    ASSERT_EQ(d.import(oneLine), redraw);
    EXPECT_EQ(directoryRecord(1).substr(68, 8), "32767   ");
    EXPECT_EQ(directoryRecord(2).substr(30, 38), "22-12-26PART 1" + std::string(24, ' '));
    EXPECT_EQ(directoryRecord(3), std::string(78, ' '));
    EXPECT_FALSE(std::filesystem::exists(d.jobFolder() / "3.DRW"));
}

// A FIFO or a link to a device without end at DIRECT.DAT: the import ends at
// once in the conversion error of a device fault, and leaves the job free for
// the next one (the alarm ends a test that hangs, the limit one that reads
// without end).
class DxfSpecialDirectoryTest : public DxfRunTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DxfSpecialDirectoryTest, EndsInADeviceFaultWithoutWaiting) {
    const std::filesystem::path directory = d.jobFolder() / "DIRECT.DAT";
    if (GetParam()) {
        ASSERT_EQ(::mkfifo(directory.c_str(), 0600), 0);
    } else {
        std::filesystem::create_symlink("/dev/zero", directory);
    }
    {
        const testing_support::MemoryLimit bounded(std::size_t{256} << 20);
        ::alarm(20);
        const std::string started = d.import(oneLine);
        ::alarm(0);
        EXPECT_EQ(started, frontdk);
    }
    EXPECT_EQ(d.prompts().back(), "Convertion error. System Stopped. Please note error." +
                                      integerText(failure::deviceFault));
    std::filesystem::remove(directory);
    EXPECT_EQ(d.import(oneLine), redraw);
    EXPECT_EQ(directoryRecord(2).substr(0, 5), "T.DXF");
}

INSTANTIATE_TEST_SUITE_P(Kinds, DxfSpecialDirectoryTest, ::testing::Bool(), [](const auto& tested) {
    return std::string(tested.param ? "fifo" : "device");
});

struct FailureCase {
    const char* name;
    std::string dxf;
    // An empty scale means that none is typed and the calculated one is used.
    std::string scale;
    int number;
};

class DxfConversionErrorTest : public DxfRunTest,
                               public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DxfConversionErrorTest, ShowsTheNumberWaitsForAKeyAndStartsTheHost) {
    d.putDxf("T.DXF", GetParam().dxf);
    const std::string started = GetParam().scale.empty()
                                    ? d.run({"T", "C:\\DXF"})
                                    : d.run({"T", "C:\\DXF", GetParam().scale});
    EXPECT_EQ(started, frontdk);
    EXPECT_EQ(d.prompts().back(), "Convertion error. System Stopped. Please note error." +
                                      integerText(GetParam().number));
    EXPECT_EQ(d.keyboard.waits, 1);
    // A failed conversion is told to the user but is no failure of the program, so the exit code
    // stays 0 and the host can go on.
    EXPECT_EQ(d.block.exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, DxfConversionErrorTest,
    ::testing::Values(
        FailureCase{"coordinateBeyondTheRange",
                    entitiesSection("0\nLINE\n10\n1e39\n20\n0\n11\n0\n21\n0\n"), "", 6},
        FailureCase{"extentsTooWide",
                    entitiesSection("0\nLINE\n10\n-3e38\n20\n0\n11\n3e38\n21\n0\n"), "", 6},
        FailureCase{"scaleThatBlowsUp",
                    entitiesSection("0\nLINE\n10\n0\n20\n0\n11\n1e-40\n21\n1e-40\n"), "", 6},
        FailureCase{"typedScaleBeyondTheRange", oneLine, "1e39", 6},
        FailureCase{"typedScaleThatOverflowsAPoint",
                    entitiesSection("0\nLINE\n10\n0\n20\n0\n11\n1e9\n21\n0\n"), "1e30", 6},
        FailureCase{"textWiderThanAReal", entitiesSection(textTooWide), "", 6}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(DxfRunTest, AFailureAfterAPartKeepsThePartAndItsRecord) {
    d.putDxf("T.DXF", entitiesSection(lineGroups(5991) + textTooWide));
    EXPECT_EQ(d.run({"T", "C:\\DXF"}), frontdk);
    EXPECT_EQ(d.prompts().back(), "Convertion error. System Stopped. Please note error." +
                                      integerText(failure::overflow));
    EXPECT_EQ(directoryRecord(1).substr(68, 8), "2       ");
    EXPECT_EQ(directoryRecord(2).substr(38, 6), "PART 1");
    EXPECT_EQ(directoryRecord(2).substr(68, 8), "120020  ");
    EXPECT_EQ(fileBytes(d.jobFolder() / "2.DRW").size(), 20u * (10 + 5991));
}

// A file that another program shortens, lengthens or rewrites during the
// import: the conversion error, with the message why, and the job's drawing
// files as they were. The change is made at a step of the import: while a
// block is converted, or at the scale question between the two passes.
struct ChangedFileCase {
    const char* name;
    const char* step; // the start of the trace line at which the file changes
    // Changes the file at the given path while the import is in the middle of reading it.
    std::function<void(const std::filesystem::path&)> change;
};

class DxfChangedFileTest : public DxfRunTest,
                           public ::testing::WithParamInterface<ChangedFileCase> {};

TEST_P(DxfChangedFileTest, EndsInTheConversionErrorAndLeavesTheDrawingFiles) {
    d.putDxf("T.DXF", oneLine);
    // A complete import comes first, so that the job has a directory and a drawing whose bytes can
    // be compared afterwards.
    ASSERT_EQ(d.run({"T", "C:\\DXF"}), redraw);
    const std::string directoryBefore = fileBytes(d.jobFolder() / "DIRECT.DAT");
    const std::string drawingBefore = fileBytes(d.jobFolder() / "2.DRW");

    // The block is there so that the import reaches the step "Making SYMBOL". The 40000 lines make
    // the file over a million bytes long, far more than the 2000 it is cut to below.
    d.putDxf("BIG.DXF",
             "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n"
             "0\nENDBLK\n0\nENDSEC\n" +
                 lines(40000));
    // The step may turn up in the trace more than once, but the file is to change only the first
    // time. The flag also proves afterwards that the step was reached at all.
    bool changed = false;
    // The hook is called for a trace line while the import is still running, which places the
    // change at a known step without a second program or any waiting.
    d.trace.onLine = [&](const std::string& line) {
        if (!changed && line.rfind(GetParam().step, 0) == 0) {
            changed = true;
            GetParam().change(d.dxfFolder() / "BIG.DXF");
        }
    };
    EXPECT_EQ(d.run({"BIG", "C:\\DXF"}), frontdk);
    EXPECT_TRUE(changed);
    EXPECT_EQ(d.prompts().back(), "Convertion error. System Stopped. Please note error." +
                                      integerText(failure::deviceFault));
    EXPECT_EQ(d.count("selShowMessage \"The DXF file changed while it was read.\""), 1);
    EXPECT_EQ(fileBytes(d.jobFolder() / "DIRECT.DAT"), directoryBefore);
    EXPECT_EQ(fileBytes(d.jobFolder() / "2.DRW"), drawingBefore);
    // The big drawing would have begun at number 3, so this file would show that a part was saved
    // before the change was noticed.
    EXPECT_FALSE(std::filesystem::exists(d.jobFolder() / "3.DRW"));
}

// The lengthened file gets its new lines after the old EOF. The rewritten one keeps its length and
// stays readable, as only digits 5 turn into 6, so a comparison of sizes alone would not notice
// it.
INSTANTIATE_TEST_SUITE_P(
    Changes, DxfChangedFileTest,
    ::testing::Values(ChangedFileCase{"shortenedWhileConverted", "selShowText \"Making SYMBOL",
                                      [](const std::filesystem::path& f) {
                                          std::filesystem::resize_file(f, 2000);
                                      }},
                      ChangedFileCase{"lengthenedWhileConverted", "selShowText \"Making SYMBOL",
                                      [](const std::filesystem::path& f) {
                                          std::ofstream(f, std::ios::app) << lines(10);
                                      }},
                      ChangedFileCase{"rewrittenBeforeTheConversion",
                                      "selInputLine \"Calculated SCALE=",
                                      [](const std::filesystem::path& f) {
                                          std::string bytes = fileBytes(f);
                                          std::replace(bytes.begin(), bytes.end(), '5', '6');
                                          testing_support::putFile(f, bytes);
                                      }}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Another program holds the job's or the symbol folder's lock: the import
// says so and goes back to the host before its first question, and writes
// nothing.
struct BusyFolderCase {
    const char* name;
    std::filesystem::path (*folder)(const DxfSession&);
    const char* message;
};

class DxfBusyFolderTest : public DxfRunTest,
                          public ::testing::WithParamInterface<BusyFolderCase> {};

TEST_P(DxfBusyFolderTest, StopsTheImportAtOnceWithAMessage) {
    // The block makes the import want both folders, the symbol folder for $1.SEG and the job
    // folder for the drawing.
    d.putDxf("T.DXF", "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n0\nENDBLK\n0\nENDSEC\n" + oneLine);
    LockFile other;
    ASSERT_TRUE(other.take(GetParam().folder(d) / "IMPORT.LCK"));
    EXPECT_EQ(d.run({"T", "C:\\DXF"}), frontdk);
    EXPECT_TRUE(questions().empty());
    EXPECT_EQ(d.count(std::string("selShowMessage \"") + GetParam().message + "\""), 1);
    EXPECT_FALSE(std::filesystem::exists(d.jobFolder() / "DIRECT.DAT"));
    EXPECT_FALSE(std::filesystem::exists(d.segmentsFolder() / "$1.SEG"));

    // The same replies succeed once the lock is free, which shows that nothing else held the first
    // run back.
    other.release();
    EXPECT_EQ(d.run({"T", "C:\\DXF"}), redraw);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, DxfBusyFolderTest,
    ::testing::Values(
        BusyFolderCase{"job", [](const DxfSession& s) { return s.jobFolder(); },
                       "Job JOB1 is being written by another program. Try again later."},
        BusyFolderCase{"symbols", [](const DxfSession& s) { return s.segmentsFolder(); },
                       "The symbol folder is being written by another program. Try again later."}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Makes one block with a single line for each name and one INSERT of it at (5, 5), in the order
// given. The first reference therefore stands in rows 10 and 11 and names the first block's
// symbol.
std::string blocksAndInserts(std::initializer_list<const char*> names) {
    std::string blocks = "0\nSECTION\n2\nBLOCKS\n";
    std::string inserts;
    for (const char* name : names) {
        blocks += std::string("0\nBLOCK\n2\n") + name +
                  "\n10\n0\n20\n0\n0\nLINE\n10\n0\n20\n0\n11\n" + "1\n21\n1\n0\nENDBLK\n";
        inserts += std::string("0\nINSERT\n2\n") + name + "\n10\n5\n20\n5\n";
    }
    return blocks + "0\nENDSEC\n" + entitiesSection(inserts);
}

// A second drawing's blocks, in another job, take the numbers after the first
// one's: the first drawing's references still find their own symbols.
TEST_F(DxfRunTest, ASecondImportNumbersItsSymbolsAfterTheSymbolsThere) {
    d.putDxf("ONE.DXF", blocksAndInserts({"A", "B"}));
    ASSERT_EQ(d.run({"ONE", "C:\\DXF"}), redraw);
    // The reference's name is in the first column of its second row, four characters padded with
    // blanks.
    EXPECT_EQ(d.block.entities.characters(11, 1), "$1  ");
    const std::string firstSymbol = fileBytes(d.segmentsFolder() / "$1.SEG");

    // Only the job changes; the symbol folder is shared by both. The new job folder has to be made
    // first, since an import into a missing one fails.
    d.block.jobDir = "JOB2";
    std::filesystem::create_directories(d.jobFolder().parent_path() / "JOB2");
    d.putDxf("TWO.DXF", blocksAndInserts({"A"}));
    ASSERT_EQ(d.run({"TWO", "C:\\DXF"}), redraw);
    // The first file used $1 and $2. This block is called A again, but it must get a symbol of its
    // own and not write over $1.SEG.
    EXPECT_EQ(d.block.entities.characters(11, 1), "$3  ");
    EXPECT_TRUE(std::filesystem::exists(d.segmentsFolder() / "$3.SEG"));
    EXPECT_EQ(fileBytes(d.segmentsFolder() / "$1.SEG"), firstSymbol);
}

struct SymbolFolderCase {
    const char* name;
    std::vector<std::string> files; // in the symbol folder before the import
    const char* first;              // the name word of the first block's reference
};

class DxfSymbolNumberTest : public DxfRunTest,
                            public ::testing::WithParamInterface<SymbolFolderCase> {};

TEST_P(DxfSymbolNumberTest, FollowsTheHighestNumberOfASymbolFile) {
    for (const std::string& file : GetParam().files) {
        // The content is no symbol at all, so the number can only come from the file names.
        testing_support::putFile(d.segmentsFolder() / file, "x");
    }
    d.putDxf("T.DXF", blocksAndInserts({"A", "B"}));
    ASSERT_EQ(d.run({"T", "C:\\DXF"}), redraw);
    EXPECT_EQ(d.block.entities.characters(11, 1), GetParam().first);
}

// The next number follows the highest, and gaps are not filled: with 3, 7 and 12 there it is 13.
// Names without a number after the $, with another ending or with five digits do not count.
INSTANTIATE_TEST_SUITE_P(
    Folders, DxfSymbolNumberTest,
    ::testing::Values(SymbolFolderCase{"empty", {}, "$1  "},
                      SymbolFolderCase{"highestOfSeveral", {"$7.SEG", "$12.SEG", "$3.SEG"}, "$13 "},
                      SymbolFolderCase{"lowerCaseEnding", {"$20.seg"}, "$21 "},
                      SymbolFolderCase{"leadingZeros", {"$0009.SEG"}, "$10 "},
                      SymbolFolderCase{"otherFilesCountNot",
                                       {"$A.SEG", "12.SEG", "$5.DRW", "$12345.SEG", "$.SEG"},
                                       "$1  "}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(DxfRunTest, SymbolNumbersBeyondTheNameWordEndInTheConversionError) {
    // The two blocks would need $999 and $1000, and the second does not fit the four characters of
    // the name word.
    testing_support::putFile(d.segmentsFolder() / "$998.SEG", "x");
    d.putDxf("T.DXF", blocksAndInserts({"A", "B"}));
    EXPECT_EQ(d.run({"T", "C:\\DXF"}), frontdk);
    EXPECT_EQ(d.prompts().back(), "Convertion error. System Stopped. Please note error." +
                                      integerText(failure::overflow));
    EXPECT_EQ(d.count("selShowMessage \"The symbol folder has no numbers left for this file's "
                      "blocks ($999 is the last).\""),
              1);
    // $999 would still have fitted. That it is missing shows that the numbers are checked for all
    // blocks before the first symbol is written.
    EXPECT_FALSE(std::filesystem::exists(d.segmentsFolder() / "$999.SEG"));
    EXPECT_FALSE(std::filesystem::exists(d.jobFolder() / "DIRECT.DAT"));
}

// usersRoot or segmentsRoot set to a native path (by a script, say) would put
// the drawing files, the directory or the symbols outside the data root: the
// import ends in the conversion error and writes nothing there.
struct OutsideCase {
    const char* name;
    // A pointer to the member of the block that the case sets to the outside folder.
    text CommonBlock::*field;
};

class DxfOutsideRootTest : public DxfRunTest, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(DxfOutsideRootTest, EndsInTheConversionErrorAndWritesNothingThere) {
    const testing_support::TempRoot outside;
    // The outside root gets the same folders as a real data root, so a write there would not fail
    // merely for want of a folder.
    std::filesystem::create_directories(outside.root / "QUELMAR" / "USERS" / "USER1" / "JOB1");
    std::filesystem::create_directories(outside.root / "QUELMAR" / "SEGMENTS");
    d.block.*(GetParam().field) = outside.root.string();
    // With a block and a line the import has both a symbol and a drawing to write, whichever of
    // the two roots is changed.
    d.putDxf("T.DXF", "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n0\nENDBLK\n0\nENDSEC\n" + oneLine);
    EXPECT_EQ(d.run({"T", "C:\\DXF"}), frontdk);
    EXPECT_EQ(d.prompts().back(), "Convertion error. System Stopped. Please note error." +
                                      integerText(failure::pathNotFound));
    // Folders made above are expected; anything else in the tree was written by the import.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(outside.root)) {
        EXPECT_TRUE(entry.is_directory()) << entry.path() << " was written";
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, DxfOutsideRootTest,
                         ::testing::Values(OutsideCase{"usersRoot", &CommonBlock::usersRoot},
                                           OutsideCase{"segmentsRoot", &CommonBlock::segmentsRoot}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The first save of a job without a directory fails (a folder stands where
// the drawing file goes): the conversion error, and no directory is made,
// not even an empty one.
TEST_F(DxfRunTest, AFirstSaveThatFailsLeavesTheJobWithoutADirectory) {
    std::filesystem::create_directories(d.jobFolder() / "2.DRW" / "in the way");
    d.putDxf("T.DXF", oneLine);
    EXPECT_EQ(d.run({"T", "C:\\DXF"}), frontdk);
    EXPECT_EQ(d.prompts().back(), "Convertion error. System Stopped. Please note error." +
                                      integerText(failure::deviceFault));
    EXPECT_FALSE(std::filesystem::exists(d.jobFolder() / "DIRECT.DAT"));
    // A failed save must also remove the temporary files it wrote in the job folder.
    EXPECT_TRUE(testing_support::temporaryFilesIn(d.jobFolder()).empty());
}

TEST_F(DxfRunTest, AMissingJobFolderEndsInTheConversionErrorAndKeepsTheSymbols) {
    std::filesystem::remove_all(d.jobFolder());
    d.putDxf("T.DXF", "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n0\nENDBLK\n0\nENDSEC\n" + oneLine);
    EXPECT_EQ(d.run({"T", "C:\\DXF"}), frontdk);
    EXPECT_EQ(d.prompts().back(), "Convertion error. System Stopped. Please note error." +
                                      integerText(failure::pathNotFound));
    // The symbols are written before the drawing is saved, and the failure of the save does not
    // take them back.
    EXPECT_TRUE(std::filesystem::exists(d.segmentsFolder() / "$1.SEG"));
}

} // namespace
} // namespace quelmar
