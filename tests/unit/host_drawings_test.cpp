// The host's drawings: Save writes the drawing file and its directory record as
// the import does, Open gives the rows back byte for byte, the list shows
// imported parts and saved drawings together, and the window's questions.

#include "library/drawing_files.h"
#include "platform/host/host_actions.h"
#include "platform/host/script_session.h"
#include "runtime/lock_file.h"

#include "tests/support/frame_session.h"
#include "tests/support/recording_trace.h"
#include "tests/support/temp_root.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace quelmar {
namespace {

using testing_support::fileBytes;
using testing_support::putFile;
using testing_support::TempRoot;

// The tests drive saving, listing and opening of drawings in two ways that meet only on disk. A
// fixture prepares an installation under a temporary root and holds a host session over it, while
// scripts run in sessions of their own on the same root, so a script hands its results on through
// files, JSON dumps and its outcome. Queued answers in the recording engine play the user, and its
// recorded calls show what the user was told. The list is read back through the host session, and
// drawing sizes come from 20-byte rows: a new drawing counts 10, and one added line makes it 11
// rows, 220 bytes.
std::string hexOf(const std::string& bytes) {
    std::string hex;
    for (const char c : bytes) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(c));
        // The cast above keeps a byte such as 0x80 from being widened to a negative int. That
        // would print as ffffff80, which the three-character buffer cuts to "ff".
        hex += pair;
    }
    return hex;
}

// The value as a question's entry field shows it: blanks fill it up to 30 characters, and a longer
// value would be cut there.
std::string padded(const std::string& value) {
    std::string field = value;
    field.resize(30, ' ');
    return field;
}

// The constructor body runs after all the members exist, so the root directory is there before the
// installation is written into it. The platform must then be pointed at the same root, or the host
// session and the scripts would look at different files.
struct HostFiles : public ::testing::Test {
    HostFiles() {
        prepareInstallation(temp.root, host.common);
        host.platform.dataRoot = temp.root;
    }

    // The drive letter is a plain directory below the root: what a script calls C:\QUELMAR\DXF is
    // C/QUELMAR/DXF here.
    std::filesystem::path job() const { return temp.root / "C/QUELMAR/USERS/USER1/JOB1"; }

    // Each call starts a new session, so no drawing in memory passes from one script to the next
    // or to `host`. Only the files under the root do.
    ScriptOutcome runScript(const std::string& script) {
        ScriptOptions options;
        options.dataRoot = temp.root;
        ScriptSession session(parseScript(script), options);
        return session.run();
    }

    // A dump that was not written makes the parser throw on empty input, which fails the test at
    // this point instead of comparing nothing.
    nlohmann::json dumpOf(const std::string& name) const {
        std::ifstream in(temp.root / name);
        return nlohmann::json::parse(in);
    }

    // Whether the engine was called with a text argument that holds `part`.
    bool shown(EngineFunction function, const std::string& part) const {
        // The function is compared first, so args[0] is read only for calls of the function asked
        // about. The recorded text stands in quotes, hence a search for a part and not a
        // comparison of the whole.
        return std::any_of(
            host.engine.calls.begin(), host.engine.calls.end(), [&](const RecordedCall& call) {
                return call.function == function && call.args[0].find(part) != std::string::npos;
            });
    }

    TempRoot temp;
    FrameSession host;
    DrawingHistory history;
};

TEST_F(HostFiles, SaveNewOpenGivesTheSameRowsByteForByte) {
    // The directive `new` between save and open empties the table, so the rows of the second dump
    // must come from the file. The drawing is opened as 2 because record 1 of the directory is its
    // header.
    const ScriptOutcome outcome = runScript("line 10 20 300 40 pen 3\n"
                                            "circle 200 200 50 level 4\n"
                                            "save \"HOUSE\"\n"
                                            "dump \"" +
                                            (temp.root / "saved.json").string() +
                                            "\"\n"
                                            "new\n"
                                            "open 2\n"
                                            "dump \"" +
                                            (temp.root / "opened.json").string() + "\"\n");
    ASSERT_EQ(outcome.status, 0) << outcome.message;
    const nlohmann::json saved = dumpOf("saved.json"), opened = dumpOf("opened.json");
    EXPECT_EQ(opened["rows"], saved["rows"]);
    // The count stands one past the last row used: a new drawing has 10, the line takes one row
    // and the circle two, which gives 13.
    EXPECT_EQ(opened["common"]["entityCount"], 13);
    // The drawing file holds rows 1 to entityCount as the table held them.
    const std::string file = fileBytes(job() / "2.DRW");
    ASSERT_EQ(file.size(), 13u * 20u);
    for (const nlohmann::json& row : saved["rows"]) {
        // Rows count from 1 and the file has no header, so row 1 starts at byte 0 and row 13 at
        // byte 240.
        const auto at = static_cast<std::size_t>(row["row"].get<int>() - 1) * 20;
        EXPECT_EQ(hexOf(file.substr(at, 20)), row["hex"]) << "row " << row["row"];
    }
}

TEST_F(HostFiles, ImportedPartsAndSavedDrawingsShareOneListWithTheirSizes) {
    putFile(temp.root / "C/QUELMAR/DXF/LINE.DXF",
            "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n21\n50\n0\nENDSEC\n"
            "0\nEOF\n");
    const ScriptOutcome outcome =
        runScript("run DXF2QLM\ntype \"LINE\"\ntype \"C:\\\\QUELMAR\\\\DXF\"\nenter\n"
                  "new\nline 0 0 10 10\nline 0 10 10 0\nsave \"HOUSE\"\n"
                  "save \"HOUSE\"\n"); // a second save writes over the record of the first
    ASSERT_EQ(outcome.status, 0) << outcome.message;
    // The host session did not run the script; it finds both drawings by reading the job's
    // directory file.
    const std::vector<DrawingRecord> list = listDrawings(host.session);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].number, 2);
    EXPECT_EQ(list[0].name, "LINE.DXF");
    EXPECT_EQ(list[0].title, "PART 1");
    // One imported line makes 11 rows of 20 bytes, 220. The two lines of HOUSE below make 12 rows,
    // 240.
    EXPECT_EQ(list[0].size, "220");
    EXPECT_EQ(list[1].number, 3);
    EXPECT_EQ(list[1].name, "HOUSE");
    EXPECT_EQ(list[1].title, "HOUSE");
    EXPECT_EQ(list[1].size, "240");
    EXPECT_EQ(list[1].date, "22-12-26");
    EXPECT_EQ(std::filesystem::file_size(job() / "3.DRW"), 240u);
    // The second save of HOUSE kept record 3. Had it taken a new record, its rows would be in
    // 4.DRW.
    EXPECT_FALSE(std::filesystem::exists(job() / "4.DRW"));
}

TEST_F(HostFiles, AJobWithoutADirectoryListsNothingAndOpenSaysSo) {
    EXPECT_TRUE(listDrawings(host.session).empty());
    EXPECT_FALSE(askAndOpenDrawing(host.session, history));
    // back() on an empty list of calls is undefined, so the test has to stop here when nothing was
    // called.
    ASSERT_FALSE(host.engine.calls.empty());
    EXPECT_EQ(host.engine.calls.back().function, EngineFunction::showMessage);
}

TEST_F(HostFiles, SaveAsksForTheTitleShowingTheOneItHas) {
    host.common.drawingTitle = "PLAN";
    host.addLine(0, 0, 5, 5);
    host.engine.lineAnswers = {"HOUSE"};
    ASSERT_TRUE(askAndSaveDrawing(host.session, history));
    // Compared while just one question has been asked, so the list must hold exactly the one
    // field, filled with blanks to its full width.
    EXPECT_EQ(host.engine.fieldsShown, std::vector<std::string>{padded("PLAN")});
    EXPECT_EQ(host.common.drawingTitle, "HOUSE");
    EXPECT_EQ(host.common.drawingChanged, 0);
    host.engine.lineAnswers = {""};
    EXPECT_FALSE(askAndSaveDrawing(host.session, history)) << "an empty answer saves nothing";
    // The one record is that of the first save; the empty answer added none.
    EXPECT_EQ(listDrawings(host.session).size(), 1u);
}

// One program at a time writes a job: while an import holds its lock, Save
// writes nothing and says so; once the lock is free it saves.
TEST_F(HostFiles, SaveWaitsForTheProgramThatWritesTheJob) {
    host.addLine(0, 0, 5, 5);
    // Set by hand so that a refused save which cleared the mark all the same would be noticed
    // below.
    host.common.drawingChanged = 1;
    LockFile import;
    // The lock is a file in the job's own directory, so it holds off the host session and the
    // script alike, though neither knows of this object.
    ASSERT_TRUE(import.take(job() / lockFileName));
    host.engine.lineAnswers = {"HOUSE"};
    EXPECT_FALSE(askAndSaveDrawing(host.session, history));
    EXPECT_TRUE(shown(EngineFunction::showMessage,
                      "Job JOB1 is being written by another program. Try again later."));
    EXPECT_FALSE(std::filesystem::exists(job() / "DIRECT.DAT"));
    EXPECT_FALSE(std::filesystem::exists(job() / "2.DRW"));
    EXPECT_EQ(host.common.drawingChanged, 1) << "the drawing is still not saved";
    // The same refusal by way of a script: there it ends the run with status 1 and the text comes
    // back in the outcome.
    const ScriptOutcome scripted = runScript("line 0 0 5 5\nsave \"HOUSE\"\n");
    EXPECT_EQ(scripted.status, 1) << "a script error";
    EXPECT_NE(scripted.message.find("being written by another program"), std::string::npos)
        << scripted.message;
    EXPECT_FALSE(std::filesystem::exists(job() / "DIRECT.DAT"));

    import.release();
    // The answer is queued anew for this attempt. The same session saves now, so the refusal left
    // nothing behind that blocks it.
    host.engine.lineAnswers = {"HOUSE"};
    EXPECT_TRUE(askAndSaveDrawing(host.session, history));
    EXPECT_EQ(listDrawings(host.session).size(), 1u);
}

// An import cut off while it wrote record 2 left that record torn and its
// bytes in the journal: Save makes the record whole before it looks for a
// free one, so it neither takes the part's record nor is written over later.
TEST_F(HostFiles, SaveFinishesTheRecordsOfAnImportThatWasCutOff) {
    RecordBytes header(directory::recordLength, ' ');
    // The header counts itself: 2 stands for the header and the one record after it.
    directory::setField(header, directory::size, "2");
    // The record as the import meant to write it. It goes into the journal only; the directory
    // gets the torn one.
    RecordBytes part(directory::recordLength, ' ');
    directory::setField(part, directory::name, "PLAN.DXF");
    directory::setField(part, directory::date, "22-12-26");
    directory::setField(part, directory::title, "PART 1");
    directory::setField(part, directory::size, "220");
    directory::setField(part, directory::flag, "0");
    std::string hex;
    for (const std::uint8_t byte : part) {
        char pair[3];
        // The journal is given upper-case digits, unlike hexOf. The bytes are unsigned already, so
        // they need no cast.
        std::snprintf(pair, sizeof pair, "%02X", byte);
        hex += pair;
    }
    // All blanks, so the name is blank too and the record looks free. A save that searched before
    // repairing would take record 2 for HOUSE and lose the part.
    const std::string torn(directory::recordLength, ' ');
    putFile(job() / "DIRECT.DAT", std::string(header.begin(), header.end()) + torn);
    putFile(job() / "2.DRW", std::string(220, '\0'));
    // The lock file doubles as the journal: it names the import, the slot and the full bytes of
    // the record that was being written.
    putFile(job() / lockFileName, "IMPORT PLAN.DXF\nSLOT 2\nRECORD 2 " + hex + "\n");

    host.addLine(0, 0, 5, 5);
    ASSERT_EQ(saveDrawingTitled(host.session, history, "HOUSE"), SaveOutcome::saved);
    const std::vector<DrawingRecord> list = listDrawings(host.session);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].number, 2);
    EXPECT_EQ(list[0].name, "PLAN.DXF");
    // Record 2 was made whole first, so the next one free for HOUSE is 3.
    EXPECT_EQ(list[1].number, 3);
    EXPECT_EQ(list[1].name, "HOUSE");
    EXPECT_EQ(std::filesystem::file_size(job() / "2.DRW"), 220u);
    EXPECT_TRUE(shown(EngineFunction::showMessage,
                      "The import of PLAN.DXF was cut off after it wrote part 1."));
    EXPECT_TRUE(fileBytes(job() / lockFileName).empty()) << "the journal is done with";
}

// A record with a blank name is a free record: its drawing could not be
// opened and the next save would take it. A blank title is refused, and a
// drawing whose name is blank is saved under its title.
struct BlankSaveCase {
    const char* name;
    const char* setUp; // directives before the save
    // The quotes belong to the word, since it is pasted into the script as it stands.
    const char* title; // the word of the directive save
    bool refused;
};

// HostFiles is a Test already, so only the parameter interface is added; TestWithParam would bring
// in a second Test base.
class BlankSaveTest : public HostFiles, public ::testing::WithParamInterface<BlankSaveCase> {};

TEST_P(BlankSaveTest, NeverWritesAFreeRecord) {
    const BlankSaveCase& c = GetParam();
    // Declared before the session, which is given a pointer to it, so that it is destroyed after
    // the session.
    RecordingTrace seen;
    ScriptOptions options;
    options.dataRoot = temp.root;
    options.alsoTraceTo = &seen;
    ScriptSession session(parseScript(std::string(c.setUp) + "line 0 0 5 5\nsave " + c.title +
                                      "\nnew\nline 0 0 9 9\nsave \"OTHER\"\n"),
                          options);
    const ScriptOutcome outcome = session.run();
    const std::vector<DrawingRecord> list = listDrawings(host.session);
    if (c.refused) {
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.message.find("line 2: the drawing was not saved: its TITLE is blank"),
                  std::string::npos)
            << outcome.message;
        EXPECT_EQ(seen.count("selShowMessage \"" + std::string(blankTitleRefused) + "\" 0 0 0"), 1);
        EXPECT_TRUE(list.empty());
        EXPECT_FALSE(std::filesystem::exists(job() / "2.DRW"));
        return;
    }
    ASSERT_EQ(outcome.status, 0) << outcome.message;
    // Two records show that OTHER did not take the record of HOUSE, as it would have if that had
    // been written with a blank name.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].number, 2);
    EXPECT_EQ(list[0].name, "HOUSE");
    EXPECT_EQ(list[1].name, "OTHER");
}

INSTANTIATE_TEST_SUITE_P(Titles, BlankSaveTest,
                         ::testing::Values(BlankSaveCase{"Empty", "", "\"\"", true},
                                           BlankSaveCase{"Blanks", "", "\"   \"", true},
                                           BlankSaveCase{"BlankNameOfTheDrawing",
                                                         "set drawingName \"   \"\n", "\"HOUSE\"",
                                                         false}),
                         [](const ::testing::TestParamInfo<BlankSaveCase>& tested) {
                             // The test framework accepts only letters, digits and underscores in
                             // these names.
                             return std::string(tested.param.name);
                         });

// The window's Save: a title answered blank saves nothing and says so.
TEST_F(HostFiles, SaveInTheWindowRefusesABlankTitleAndSaysSo) {
    host.addLine(0, 0, 5, 5);
    host.common.drawingChanged = drawingChangedMark;
    // Three blanks are an answer, unlike the empty one that just drops the save, so the user has
    // to be told why nothing was written.
    host.engine.lineAnswers = {"   "};
    EXPECT_FALSE(askAndSaveDrawing(host.session, history));
    EXPECT_TRUE(shown(EngineFunction::showMessage, blankTitleRefused));
    EXPECT_FALSE(std::filesystem::exists(job() / "DIRECT.DAT"));
    EXPECT_EQ(host.common.drawingChanged, drawingChangedMark) << "the drawing is still not saved";
}

TEST_F(HostFiles, OpenListsTheDrawingsAndOpensTheNumberChosen) {
    for (const char* title : {"ONE", "TWO"}) {
        host.addLine(0, 0, 5, 5);
        ASSERT_EQ(saveDrawingTitled(host.session, history, title), SaveOutcome::saved);
        // With the name cleared, the second drawing is saved under its own title in a record of
        // its own. The line of the first stays in the table, so TWO has two lines: 12 rows, 240
        // bytes.
        host.common.drawingName.clear();
    }
    // Back to an empty drawing, so that ONE must come from its file and the undo at the end has a
    // state of 10 to return to.
    startNewDrawing(host.session, history);
    // 7 is no drawing of the list: asked again.
    host.engine.lineAnswers = {"7", "2"};
    ASSERT_TRUE(askAndOpenDrawing(host.session, history));
    EXPECT_EQ(host.common.drawingTitle, "ONE");
    EXPECT_EQ(host.common.entityCount, 11);
    std::vector<std::string> printed;
    for (const RecordedCall& call : host.engine.calls) {
        if (call.function == EngineFunction::printAt) {
            printed.push_back(call.args[0]);
        }
    }
    // Three texts for two drawings: the list was printed once, though the number was asked for
    // twice.
    ASSERT_EQ(printed.size(), 3u);
    // rfind from position 0 tests the beginning only. The first character is the quote the
    // recorder puts round a text.
    EXPECT_EQ(printed[1].rfind("\"2     ONE ", 0), 0u) << printed[1];
    EXPECT_NE(printed[2].find("240"), std::string::npos) << printed[2];
    ASSERT_TRUE(history.undo(host.common)) << "the opened drawing is a step";
    EXPECT_EQ(host.common.entityCount, 10);
}

TEST(WindowTitle, ShowsTheTitleAndAMarkWhileChangesAreNotSaved) {
    // A new block has no title and no unsaved changes, so the steps below add one thing at a time:
    // first the title, then the mark.
    CommonBlock c = newInstallationBlock();
    EXPECT_EQ(windowTitleOf(c), "Untitled - Quelmar");
    c.drawingTitle = "HOUSE";
    EXPECT_EQ(windowTitleOf(c), "HOUSE - Quelmar");
    c.drawingChanged = drawingChangedMark;
    EXPECT_EQ(windowTitleOf(c), "*HOUSE - Quelmar");
}

} // namespace
} // namespace quelmar
