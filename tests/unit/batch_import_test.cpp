// The batch import: the import run as the host runs it, its questions
// answered from the options, the drawings it wrote and the scale it took
// told, the session saved after it; and each way it can end without drawings.

#include "commands/dxf_export/dxf_export.h"
#include "library/layer_names.h"
#include "platform/host/batch_import.h"
#include "platform/host/installation.h"
#include "platform/host/script_session.h"
#include "platform/host/state_file.h"
#include "runtime/lock_file.h"
#include "state/attribute_word.h"
#include "tests/support/temp_root.h"
#include "tests/unit/dxf_test_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using testing_support::entitiesSection;
using testing_support::fileBytes;
using testing_support::putFile;
using testing_support::TempRoot;

std::string lines(int n) {
    std::string groups;
    for (int i = 0; i < n; ++i) {
        groups += "0\nLINE\n10\n0\n20\n" + std::to_string(i) + "\n11\n100\n21\n" +
                  std::to_string(i) + "\n";
    }
    return entitiesSection(groups);
}

class BatchImportTest : public ::testing::Test {
protected:
    fs::path dxf(const std::string& name, const std::string& bytes) {
        const fs::path file = temp.root / "in" / name;
        fs::create_directories(file.parent_path());
        putFile(file, bytes);
        return file;
    }
    BatchImportOutcome import(const fs::path& file, std::optional<real32> scale = std::nullopt,
                              const text& job = "", bool trueSize = false) {
        return runBatchImport({temp.root / "data", file, scale, job, trueSize});
    }
    CommonBlock saved() {
        CommonBlock block = newInstallationBlock();
        EngineWindow window;
        DraftingSettings drafting;
        readStateFile(stateFilePath(temp.root / "data"), block, window, drafting);
        return block;
    }
    fs::path jobFolder(const std::string& job = "JOB1") const {
        return temp.root / "data" / "C" / "QUELMAR" / "USERS" / "USER1" / job;
    }

    TempRoot temp;
};

// 7000 lines make two parts, in records 2 and 3 of a new directory; the
// session goes on with part 2 in its table.
TEST_F(BatchImportTest, TellsTheDrawingsItWroteAndTheCalculatedScale) {
    const BatchImportOutcome outcome = import(dxf("PLAN.DXF", lines(7000)));
    ASSERT_EQ(outcome.status, 0) << outcome.message;
    EXPECT_EQ(outcome.drawingName, "PLAN.DXF");
    // 780 / 100 is larger than 560 / 6999.
    EXPECT_EQ(outcome.scale, "8.001143E-02");
    ASSERT_EQ(outcome.drawings.size(), 2u);
    EXPECT_EQ(outcome.drawings[0].record, 2);
    EXPECT_EQ(outcome.drawings[0].title, "PART 1");
    EXPECT_EQ(outcome.drawings[1].record, 3);
    EXPECT_EQ(outcome.drawings[1].title, "PART 2");
    EXPECT_TRUE(fs::exists(jobFolder() / "3.DRW"));
    EXPECT_EQ(saved().entityCount, 10 + 1009);
    const std::string log = fileBytes(temp.root / "data" / "C" / "QUELMAR" / "user1.log");
    EXPECT_NE(log.find("OPENED PLAN.DXF"), std::string::npos) << log;
}

// The summary counts each entity of the blocks and the ENTITIES section once,
// by kind: the ATTRIB after an INSERT and a kind met in a block are passed
// over by name, SEQEND and ENDBLK are no entities, and the OBJECTS section's
// objects are none either. It ends the output and the user log.
TEST_F(BatchImportTest, SaysTheEntitiesConvertedAndPassedOverByKind) {
    const std::string file =
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n10\n0\n20\n0\n"
        "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n0\nWIPEOUT\n10\n0\n20\n0\n"
        "0\nENDBLK\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n"
        "0\nLINE\n10\n0\n20\n0\n11\n100\n21\n50\n"
        "0\nLINE\n10\n5\n20\n0\n11\n10\n21\n50\n"
        "0\nINSERT\n66\n1\n2\nB\n10\n3\n20\n4\n"
        "0\nATTRIB\n10\n3\n20\n4\n40\n1\n1\nV\n2\nT\n0\nSEQEND\n"
        "0\nMTEXT\n10\n1\n20\n1\n40\n1\n1\nA\\PB\n"
        "0\nWIPEOUT\n10\n0\n20\n0\n0\nPOINT\n10\n2\n20\n2\n0\nENDSEC\n"
        "0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n0\nLAYOUT\n0\nENDSEC\n0\nEOF\n";
    const BatchImportOutcome outcome = import(dxf("PLAN.DXF", file));
    ASSERT_EQ(outcome.status, 0) << outcome.message;
    const std::vector<std::string> summary = {
        "Converted: 3 LINE, 1 INSERT, 1 MTEXT, 1 ATTRIB, 1 POINT.", "Passed over: 2 WIPEOUT."};
    EXPECT_EQ(outcome.summary, summary);
    EXPECT_TRUE(outcome.messages.empty()) << outcome.messages[0];
    const std::string log = fileBytes(temp.root / "data" / "C" / "QUELMAR" / "user1.log");
    const auto entry = log.find("IMPORTED PLAN.DXF at ");
    ASSERT_NE(entry, std::string::npos) << log;
    const auto converted = log.find(summary[0], entry);
    EXPECT_NE(converted, std::string::npos) << log;
    EXPECT_NE(log.find(summary[1], converted), std::string::npos) << log;
}

// The log's place taken by a folder: the drawings are still written, and the
// outcome says why the log is not.
TEST_F(BatchImportTest, ALogThatCannotBeWrittenIsNotedAndTheImportGoesOn) {
    fs::create_directories(temp.root / "data" / "C" / "QUELMAR" / "user1.log");
    const BatchImportOutcome outcome = import(dxf("PLAN.DXF", lines(2)));
    ASSERT_EQ(outcome.status, 0) << outcome.message;
    EXPECT_EQ(outcome.drawings.size(), 1u);
    EXPECT_TRUE(fs::exists(jobFolder() / "2.DRW"));
    ASSERT_FALSE(outcome.notes.empty());
    EXPECT_EQ(outcome.notes[0].rfind("the user log could not be written: ", 0), 0u)
        << outcome.notes[0];
}

// A part whose file cannot be put in place (a folder holds its name) is not
// told as written: the import ends in its conversion error with no drawing.
TEST_F(BatchImportTest, APartThatCouldNotBeSavedIsNotToldAsWritten) {
    fs::create_directories(jobFolder() / "2.DRW" / "in the way");
    const BatchImportOutcome outcome = import(dxf("PLAN.DXF", lines(2)));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.drawings.empty());
    EXPECT_EQ(outcome.message.rfind("Convertion error.", 0), 0u) << outcome.message;
}

// A job that another program writes stops the import before its questions:
// the outcome carries what the import said.
TEST_F(BatchImportTest, AJobThatAnotherProgramWritesIsToldWhy) {
    fs::create_directories(jobFolder());
    LockFile other;
    ASSERT_TRUE(other.take(jobFolder() / "IMPORT.LCK"));
    const BatchImportOutcome outcome = import(dxf("PLAN.DXF", lines(2)));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.drawings.empty());
    EXPECT_EQ(
        outcome.messages,
        std::vector<std::string>{"Job JOB1 is being written by another program. Try again later."});
}

// With named layers given levels of their own: WALLS (two lines) takes the
// first level that no numbered layer uses (3, as layer 2 is numbered), DOORS
// (one line) the next; the names are kept beside the drawing file and the
// export writes them back as the layers' names. Without the option every
// named layer is level 1, as ever.
TEST_F(BatchImportTest, NamedLayersTakeLevelsOfTheirOwnKeptBesideTheDrawing) {
    const std::string groups = "0\nLINE\n8\nWALLS\n10\n0\n20\n0\n11\n100\n21\n0\n"
                               "0\nLINE\n8\nWALLS\n10\n0\n20\n10\n11\n100\n21\n10\n"
                               "0\nLINE\n8\nDOORS\n10\n0\n20\n20\n11\n100\n21\n20\n"
                               "0\nLINE\n8\n2\n10\n0\n20\n30\n11\n100\n21\n30\n";
    const fs::path file = dxf("LAYERS.DXF", entitiesSection(groups));
    for (const bool named : {false, true}) {
        BatchImportOptions options{temp.root / "data", file, 1.0f, "", false, named};
        const BatchImportOutcome outcome = runBatchImport(options);
        ASSERT_EQ(outcome.status, 0) << outcome.message;
        const CommonBlock block = saved();
        std::vector<int> levels;
        for (int row = 10; row < block.entityCount; ++row) {
            levels.push_back(decodeAttributes(block.entities.word(row, 1)).level);
        }
        EXPECT_EQ(levels, named ? (std::vector<int>{3, 3, 4, 2}) : (std::vector<int>{1, 1, 1, 2}));
        const fs::path names = jobFolder() / "2.LAY";
        EXPECT_EQ(fs::exists(names), named);
        if (named) {
            EXPECT_EQ(LevelNamesOfDrawing(block, temp.root / "data"),
                      (LevelNames{{3, "WALLS"}, {4, "DOORS"}}));
            DxfExportSummary summary;
            const std::string exported = dxfOfDrawing(block, temp.root / "data", summary);
            for (const char* name : {"WALLS", "DOORS"}) {
                // The export's lines end in CR LF.
                const std::string layer = std::string("\r\n") + name + "\r\n";
                EXPECT_NE(exported.find("  2" + layer), std::string::npos)
                    << name << " in the table";
                EXPECT_NE(exported.find("  8" + layer), std::string::npos)
                    << name << " on entities";
            }
        }
    }
}

// A drawing opened from the job keeps the names of its levels for the export
// (its N.LAY beside N.DRW), also once saved under a title of its own; one
// saved without names has none.
TEST_F(BatchImportTest, AnOpenedDrawingKeepsItsLayerNamesForTheExport) {
    const std::string groups = "0\nLINE\n8\nWALLS\n10\n0\n20\n0\n11\n100\n21\n0\n"
                               "0\nLINE\n8\nDOORS\n10\n0\n20\n20\n11\n100\n21\n20\n";
    BatchImportOptions options{
        temp.root / "data", dxf("NAMED.DXF", entitiesSection(groups)), 1.0f, "", false, true};
    ASSERT_EQ(runBatchImport(options).status, 0);
    ScriptOptions script;
    script.dataRoot = temp.root / "data";
    ScriptSession session(parseScript("line 10 10 90 90\n"
                                      "save \"PLAIN\"\n"
                                      "open 2\n"
                                      "export \"C:\\QUELMAR\\DXF\\NAMED2.DXF\"\n"
                                      "save \"RENAMED\"\n"
                                      "new\n"
                                      "open 4\n"
                                      "export \"C:\\QUELMAR\\DXF\\RENAMED.DXF\"\n"
                                      "open 3\n"
                                      "export \"C:\\QUELMAR\\DXF\\PLAIN.DXF\"\n"),
                          script);
    const ScriptOutcome outcome = session.run();
    ASSERT_EQ(outcome.status, 0) << outcome.message;
    const fs::path folder = temp.root / "data" / "C" / "QUELMAR" / "DXF";
    const std::string named = fileBytes(folder / "NAMED2.DXF");
    const std::string renamed = fileBytes(folder / "RENAMED.DXF");
    const std::string plain = fileBytes(folder / "PLAIN.DXF");
    for (const char* name : {"WALLS", "DOORS"}) {
        const std::string layer = std::string("  8\r\n") + name + "\r\n";
        EXPECT_NE(named.find(layer), std::string::npos) << name;
        EXPECT_NE(renamed.find(layer), std::string::npos) << name << " after a save";
        EXPECT_EQ(plain.find(layer), std::string::npos) << name;
    }
}

TEST_F(BatchImportTest, AGivenScaleIsTheImportsAnswer) {
    const BatchImportOutcome outcome = import(dxf("PLAN.DXF", lines(2)), 2.5f);
    ASSERT_EQ(outcome.status, 0) << outcome.message;
    EXPECT_EQ(outcome.scale, "2.5");
    // The line at y = 1 is 50 mm above the lowest, plus 1 x 2.5.
    const CommonBlock block = saved();
    EXPECT_FLOAT_EQ(block.entities.real(11, 3), 52.5f);
    EXPECT_FLOAT_EQ(block.entities.real(11, 4), 300);
}

// The job is made when missing, and the session keeps it.
TEST_F(BatchImportTest, ImportsIntoTheJobNamed) {
    const BatchImportOutcome outcome = import(dxf("PLAN.DXF", lines(2)), std::nullopt, "SITE");
    ASSERT_EQ(outcome.status, 0) << outcome.message;
    EXPECT_TRUE(fs::exists(jobFolder("SITE") / "2.DRW"));
    EXPECT_FALSE(fs::exists(jobFolder() / "2.DRW"));
    EXPECT_EQ(saved().jobDir, "SITE");
}

// The settings of the saved session stay; its drawing gives way to the import's.
TEST_F(BatchImportTest, GoesOnFromTheSavedSession) {
    CommonBlock before = newInstallationBlock();
    before.penType = 5;
    before.hostMarker = "not the host's";
    writeStateFile(stateFilePath(temp.root / "data"), before, startWindow(before), {});
    ASSERT_EQ(import(dxf("PLAN.DXF", lines(3))).status, 0);
    const CommonBlock after = saved();
    EXPECT_EQ(after.penType, 5);
    EXPECT_EQ(after.hostMarker, "QUELMAR");
    EXPECT_EQ(after.entityCount, 13);
}

struct EndCase {
    const char* name;
    const char* file;
    std::string bytes;
    std::string message;
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

class BatchImportEndTest : public BatchImportTest, public ::testing::WithParamInterface<EndCase> {};

// Without a drawing written the status is 1 with the import's message, and the
// saved session is left as it was.
TEST_P(BatchImportEndTest, EndsWithTheMessageAndNoSessionSaved) {
    const BatchImportOutcome outcome = import(dxf(GetParam().file, GetParam().bytes));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.message.rfind(GetParam().message, 0), 0u) << outcome.message;
    EXPECT_TRUE(outcome.drawings.empty());
    EXPECT_FALSE(fs::exists(stateFilePath(temp.root / "data")));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, BatchImportEndTest,
    ::testing::Values(EndCase{"notDxf", "NOTES.DXF", "a letter, not a drawing\n",
                              "Nothing found to convert. Press any key"},
                      EndCase{"conversionError", "BIG.DXF",
                              entitiesSection("0\nLINE\n10\n1E39\n20\n0\n11\n1\n21\n1\n"),
                              "Convertion error. System Stopped. Please note error. 6"},
                      // The import adds .DXF to this name and looks for NOTES.TXT.DXF.
                      EndCase{"nameWithoutDxf", "NOTES.TXT", lines(1), "the import cannot open"}),
    [](const ::testing::TestParamInfo<EndCase>& tested) { return std::string(tested.param.name); });

// A line of 10 by 5 units fits the sheet at 78 (780 / 10): an inch drawing's
// true size (25.4) fits, a metre drawing's (1000) does not. The unit is told
// before the scale question; --scale true takes the true size when it fits,
// else the calculated scale with a note.
struct UnitsCase {
    const char* name;
    std::string header; // the HEADER section's variables, or none
    bool trueSize;
    std::string scale;
    std::vector<std::string> messages;
    bool noted;
};

std::ostream& operator<<(std::ostream& out, const UnitsCase& c) {
    return out << c.name;
}

class BatchImportUnitsTest : public BatchImportTest,
                             public ::testing::WithParamInterface<UnitsCase> {};

TEST_P(BatchImportUnitsTest, TellsTheUnitAndOffersTheTrueSizeWhenItFits) {
    const UnitsCase& c = GetParam();
    const std::string header =
        c.header.empty() ? std::string() : "0\nSECTION\n2\nHEADER\n" + c.header + "0\nENDSEC\n";
    const BatchImportOutcome outcome =
        import(dxf("PLAN.DXF", header + entitiesSection("0\nLINE\n10\n0\n20\n0\n11\n10\n21\n5\n")),
               std::nullopt, "", c.trueSize);
    ASSERT_EQ(outcome.status, 0) << outcome.message;
    EXPECT_EQ(outcome.scale, c.scale);
    EXPECT_EQ(outcome.messages, c.messages);
    EXPECT_EQ(outcome.notes.size(), c.noted ? 1u : 0u);
    const CommonBlock block = saved();
    EXPECT_NEAR(block.entities.real(10, 4), 50 + 10 * std::stof(c.scale), 1e-2);
}

const std::string inches = "9\n$INSUNITS\n70\n1\n";
const std::string metres = "9\n$ACADVER\n1\nAC1015\n9\n$INSUNITS\n70\n    6\n";

INSTANTIATE_TEST_SUITE_P(
    Units, BatchImportUnitsTest,
    ::testing::Values(
        UnitsCase{"inchesTrueSize",
                  inches,
                  true,
                  "25.4",
                  {"Drawing units: inches. True size: SCALE=25.4"},
                  false},
        UnitsCase{"inchesCalculated",
                  inches,
                  false,
                  "78",
                  {"Drawing units: inches. True size: SCALE=25.4"},
                  false},
        UnitsCase{"metresTooBig",
                  metres,
                  true,
                  "78",
                  {"Drawing units: metres. True size does not fit the sheet."},
                  true},
        UnitsCase{
            "unitless", "9\n$INSUNITS\n70\n0\n", true, "78", {"Drawing units: unitless."}, true},
        UnitsCase{"noHeader", "", true, "78", {}, true},
        UnitsCase{"millimetres",
                  "9\n$INSUNITS\n70\n4\n",
                  true,
                  "1",
                  {"Drawing units: millimetres. True size: SCALE=1"},
                  false}),
    [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
} // namespace quelmar
