// The host's Save killed at each of its steps, each time again from the same
// start: the job holds HOUSE in record 2 (three lines, pen 3); the Save writes
// a new version of HOUSE over it (six lines, pen 5), or a new drawing SHED
// into record 3. After the kill, the next start (a script) says what became of
// the save, the drawing opens whole under its record, in its new version once
// the file aside was whole and in its old one (or not at all, for SHED) before,
// no temporary file or journal is left, and the next Save of another drawing
// takes a record of its own.

#include "library/drawing_files.h"
#include "platform/host/host_actions.h"
#include "platform/host/installation.h"
#include "platform/host/script_session.h"

#include "tests/support/frame_session.h"
#include "tests/support/killed_save.h"
#include "tests/support/recording_trace.h"
#include "tests/support/temp_root.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using testing_support::fileBytes;
using testing_support::saveKilledAt;
using testing_support::temporaryFilesIn;
using testing_support::TempRoot;

// `lines` lines of pen `pen` after the header rows.
CommonBlock drawingOf(int lines, int16 pen) {
    FrameSession host;
    for (int i = 0; i < lines; ++i) {
        host.addLine(static_cast<real32>(i), 0, 100, static_cast<real32>(10 * i));
        host.common.entities.setWord(host.common.entityCount - 1, 1,
                                     packAttributes({1, 1, 1, pen, 0, 1}));
    }
    return host.common;
}

struct KilledStep {
    const char* title;
    const char* step; // the journal's line, or how it begins
    int occurrence;   // of that line among the save's steps
    bool finished;    // the next start carries the save to its end
};

std::ostream& operator<<(std::ostream& out, const KilledStep& k) {
    return out << k.title << " killed at " << k.step << " (" << k.occurrence << ")";
}

class SaveKillTest : public ::testing::TestWithParam<KilledStep> {
protected:
    SaveKillTest() {
        prepareInstallation(temp.root, drawingOf(0, 1));
        DrawingHistory history;
        FrameSession host;
        host.common = drawingOf(3, 3);
        host.platform.dataRoot = temp.root;
        EXPECT_EQ(saveDrawingTitled(host.session, history, "HOUSE"), SaveOutcome::saved);
        oldHouse = fileBytes(job() / "2.DRW");
    }

    fs::path job() const { return temp.root / "C/QUELMAR/USERS/USER1/JOB1"; }

    // The next start: a script that opens `record` (0: none), then saves
    // another drawing.
    ScriptOutcome nextStart(int record) {
        ScriptOptions options;
        options.dataRoot = temp.root;
        options.alsoTraceTo = &trace;
        const std::string opening = "open " + std::to_string(record) + "\ndump \"" +
                                    (temp.root / "opened.json").string() + "\"\n";
        ScriptSession session(
            parseScript((record != 0 ? opening : "") + "new\nline 0 0 5 5\nsave \"OTHER\"\n"),
            options);
        return session.run();
    }

    std::vector<std::string> messages() const {
        std::vector<std::string> shown;
        for (const std::string& line : trace.lines) {
            if (line.rfind("selShowMessage ", 0) == 0) {
                shown.push_back(line);
            }
        }
        return shown;
    }

    TempRoot temp;
    RecordingTrace trace;
    std::string oldHouse;
};

TEST_P(SaveKillTest, TheNextStartSaysWhatBecameOfTheSaveAndTheDrawingOpensWhole) {
    const KilledStep k = GetParam();
    const bool house = std::string(k.title) == "HOUSE";
    const int record = house ? 2 : 3;
    ASSERT_TRUE(saveKilledAt(temp.root, drawingOf(6, 5), k.title, k.step, k.occurrence))
        << "the save has no such step";

    // SHED cut off before its file aside was whole was never saved.
    const bool there = house || k.finished;
    const ScriptOutcome outcome = nextStart(there ? record : 0);
    ASSERT_EQ(outcome.status, 0) << outcome.message;
    const std::string said =
        std::string("The save of ") + k.title +
        (k.finished ? " was cut off and has now been finished."
                    : " was cut off before it wrote the drawing. Save it again.");
    EXPECT_EQ(messages(), std::vector<std::string>{"selShowMessage \"" + said + "\" 0 0 0"});
    EXPECT_TRUE(fileBytes(job() / lockFileName).empty()) << "the journal is done with";
    EXPECT_TRUE(temporaryFilesIn(job()).empty());

    FrameSession host;
    host.platform.dataRoot = temp.root;
    const std::vector<DrawingRecord> list = listDrawings(host.session);
    const auto named = [&](const std::string& title) {
        return std::find_if(list.begin(), list.end(),
                            [&](const DrawingRecord& d) { return d.title == title; });
    };
    ASSERT_NE(named("HOUSE"), list.end());
    EXPECT_EQ(named("HOUSE")->number, 2);
    ASSERT_NE(named("OTHER"), list.end());
    EXPECT_EQ(named("OTHER")->number, there ? record + 1 : record)
        << "OTHER takes a record of its own";
    if (!there) {
        EXPECT_EQ(named("SHED"), list.end());
        return;
    }
    ASSERT_NE(named(k.title), list.end());
    EXPECT_EQ(named(k.title)->number, record);

    // The drawing file is whole, of the size its record gives, and the one the
    // save wrote (or, cut off early, the one saved before).
    const std::string drawing = fileBytes(job() / (std::to_string(record) + ".DRW"));
    EXPECT_EQ(std::to_string(drawing.size()), named(k.title)->size);
    const bool isNew = k.finished || !house;
    EXPECT_EQ(drawing.size(), (isNew ? 16u : 13u) * 20u);
    if (!isNew) {
        EXPECT_EQ(drawing, oldHouse);
    }
    std::ifstream in(temp.root / "opened.json");
    const nlohmann::json opened = nlohmann::json::parse(in);
    EXPECT_EQ(opened["common"]["entityCount"], isNew ? 16 : 13);
    EXPECT_EQ(opened["common"]["drawingTitle"], k.title);
    // Byte 1 of row 10's word: 15 x line type + pen.
    EXPECT_EQ(static_cast<int>(drawing[9 * 20 + 1]), 15 + (isNew ? 5 : 3));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SaveKillTest,
    ::testing::Values(KilledStep{"HOUSE", "SAVING 2", 1, false},
                      KilledStep{"HOUSE", "SAVE 2", 1, true},
                      KilledStep{"HOUSE", "FREE 2", 1, true},
                      KilledStep{"HOUSE", "RECORD 2", 1, true}, // the freed record
                      KilledStep{"HOUSE", "SLOT 2", 1, true},
                      KilledStep{"HOUSE", "RECORD 2", 2, true}, // the new record
                      KilledStep{"HOUSE", "SAVED 2", 1, true},
                      KilledStep{"SHED", "SAVING 3", 1, false},
                      KilledStep{"SHED", "SAVE 3", 1, true}, KilledStep{"SHED", "SLOT 3", 1, true},
                      KilledStep{"SHED", "RECORD 3", 1, true},
                      KilledStep{"SHED", "RECORD 1", 1, true}, // the count raised to 3
                      KilledStep{"SHED", "SAVED 3", 1, true}));

} // namespace
} // namespace quelmar
