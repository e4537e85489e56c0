// The host's undo memory: steps of whole commands taken back and given again
// byte for byte, within the bound of steps and sharing what did not change;
// and an import that fails leaving the drawing of before.

#include "platform/host/arrow_symbols.h"
#include "platform/host/drawing_history.h"
#include "platform/host/host_actions.h"
#include "platform/host/installation.h"
#include "platform/host/script_session.h"
#include "state/drawing_rows.h"
#include "state/entity_rows.h"

#include "tests/support/file_size_limit.h"
#include "tests/support/temp_root.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quelmar {
namespace {

using testing_support::putFile;
using testing_support::TempRoot;

// A command that adds one line row (x as its first coordinate), as the box and
// line commands add rows.
void addLine(CommonBlock& c, real32 x) {
    // The count names the next free row, so the line goes in at entityCount and only then does the
    // count move on; a first line in row 10 leaves the count at 11.
    writeLine(c.entities, c.entityCount, {Attributes{1, 1, 1, 1, 0, 1}, {x, 0}, {x, 10}});
    c.entityCount = static_cast<int16>(c.entityCount + 1);
    c.drawingChanged = drawingChangedMark;
}

// The rows 1 to entityCount and the counts, as the history must give them back.
struct Drawing {
    std::vector<EntityRow> rows;
    int16 entityCount;
    bool operator==(const Drawing&) const = default;
};

// The loop takes in row entityCount itself, which is still free. Comparing two drawings thus also
// shows whether the row just past the last line was cleared again.
Drawing drawingOf(const CommonBlock& c) {
    Drawing d{{}, c.entityCount};
    for (int row = 1; row <= c.entityCount; ++row) {
        d.rows.push_back(c.entities.rowBytes(row));
    }
    return d;
}

// Runs a command through the history: the drawing before it, the change, the step.
void command(DrawingHistory& h, CommonBlock& c, real32 x) {
    // The snapshot has to be taken before addLine touches the block, since it is what undo goes
    // back to. It is moved into recordChange, so it must not be used afterwards.
    DrawingSnapshot before = h.take(c);
    addLine(c, x);
    h.recordChange(std::move(before), c);
}

// seen[n] is the drawing after n commands, with seen[0] the start. Three commands leave the block
// at seen[3], so the first undo must give seen[2] and the last seen[0]; redo then walks the same
// list upwards.
TEST(DrawingHistory, UndoAndRedoGiveBackWholeCommandsByteForByte) {
    CommonBlock c = newInstallationBlock();
    DrawingHistory h;
    std::vector<Drawing> seen{drawingOf(c)};
    for (real32 x : {1.0f, 2.0f, 3.0f}) {
        command(h, c, x);
        seen.push_back(drawingOf(c));
    }
    for (int step = 2; step >= 0; --step) {
        ASSERT_TRUE(h.undo(c));
        EXPECT_EQ(drawingOf(c), seen[static_cast<std::size_t>(step)]) << "undo to " << step;
        EXPECT_TRUE(c.entities.isCleared(c.entityCount + 1));
        // addLine sets neither committedCount nor freeEntities, so both must follow entityCount
        // through the history's own work.
        EXPECT_EQ(c.committedCount, c.entityCount);
        EXPECT_EQ(c.freeEntities, c.entityCapacity - c.entityCount);
    }
    // With no step left, undo answers false; the loops below that undo everything rely on this to
    // end.
    EXPECT_FALSE(h.undo(c));
    for (std::size_t step = 1; step <= 3; ++step) {
        ASSERT_TRUE(h.redo(c));
        EXPECT_EQ(drawingOf(c), seen[step]) << "redo to " << step;
    }
    EXPECT_FALSE(h.redo(c));
}

TEST(DrawingHistory, ACommandThatChangesNothingIsNoStepAndANewOneEndsTheRedo) {
    CommonBlock c = newInstallationBlock();
    DrawingHistory h;
    command(h, c, 1);
    // Nothing happens between take and recordChange here, so the step count must stay at 1.
    DrawingSnapshot before = h.take(c);
    h.recordChange(std::move(before), c);
    EXPECT_EQ(h.undoSteps(), 1u);
    ASSERT_TRUE(h.undo(c));
    // The undone line with x = 1 was waiting for redo. The new command writes x = 2 into the same
    // row 10, and field 2 of that row, the first x, shows that the old line did not come back.
    command(h, c, 2);
    EXPECT_EQ(h.redoSteps(), 0u);
    EXPECT_FALSE(h.redo(c));
    EXPECT_EQ(c.entities.real(10, 2), 2.0f);
}

TEST(DrawingHistory, KeepsTheNewestStepsUpToItsBound) {
    CommonBlock c = newInstallationBlock();
    DrawingHistory h;
    // Five commands more than the bound, so exactly the first five can no longer be undone.
    const int commands = static_cast<int>(DrawingHistory::defaultSteps) + 5;
    for (int i = 1; i <= commands; ++i) {
        command(h, c, static_cast<real32>(i));
    }
    int undone = 0;
    while (h.undo(c)) {
        ++undone;
    }
    EXPECT_EQ(undone, static_cast<int>(DrawingHistory::defaultSteps));
    // The oldest steps are forgotten: the drawing of after the fifth command is the oldest kept.
    EXPECT_EQ(c.entityCount, firstDrawingRow + 5);
}

TEST(DrawingHistory, ADrawingGivenBackKeepsItsMarkOfChangesNotSaved) {
    CommonBlock c = newInstallationBlock();
    DrawingHistory h;
    command(h, c, 1);
    // Cleared between the two commands, so the snapshot that begins the second one carries 0 and
    // undoing it must bring 0 back, not the mark set by addLine.
    c.drawingChanged = 0; // saved
    command(h, c, 2);
    EXPECT_EQ(c.drawingChanged, drawingChangedMark);
    ASSERT_TRUE(h.undo(c));
    EXPECT_EQ(c.drawingChanged, 0) << "back at the drawing saved";
    ASSERT_TRUE(h.undo(c));
    EXPECT_EQ(c.drawingChanged, 0) << "the empty drawing of the start";
    ASSERT_TRUE(h.redo(c));
    ASSERT_TRUE(h.redo(c));
    EXPECT_EQ(c.drawingChanged, drawingChangedMark);
}

TEST(DrawingHistory, RowsBeyondTheDrawingsReachStay) {
    CommonBlock c = newInstallationBlock();
    const EntityRow symbol = c.entities.rowBytes(arrowSymbolsFirstRow);
    ASSERT_FALSE(c.entities.isCleared(arrowSymbolsFirstRow)) << "the host's arrow symbols";
    DrawingHistory h;
    command(h, c, 1);
    // Written after the step was recorded. An undo that put back the whole table, and not just the
    // drawing's rows, would wipe it.
    c.entities.setReal(c.scratchBase + 1, 2, 5); // a working row
    ASSERT_TRUE(h.undo(c));
    // Restoring an empty drawing is the harder case: every drawing row goes, yet the symbol and
    // working rows must stay.
    DrawingHistory::restore(DrawingHistory::emptyDrawing(), c);
    EXPECT_EQ(c.entities.rowBytes(arrowSymbolsFirstRow), symbol);
    EXPECT_EQ(c.entities.real(c.scratchBase + 1, 2), 5.0f);
}

// No row changes here, so the step exists only if recordChange also compares name and title;
// otherwise undo would find nothing to do.
TEST(DrawingHistory, NameAndTitleAreThePartOfTheDrawingTheyName) {
    CommonBlock c = newInstallationBlock();
    DrawingHistory h;
    DrawingSnapshot before = h.take(c);
    c.drawingName = "HOUSE";
    c.drawingTitle = "HOUSE";
    h.recordChange(std::move(before), c);
    ASSERT_TRUE(h.undo(c));
    EXPECT_EQ(c.drawingTitle, "");
}

TEST(DrawingHistory, StepsOfAFewRowsShareTheRestOfAFullTable) {
    CommonBlock c = newInstallationBlock();
    // Fills every row below entityCapacity, which leaves the count equal to the capacity.
    for (int i = firstDrawingRow; i < c.entityCapacity; ++i) {
        addLine(c, static_cast<real32>(i));
    }
    DrawingHistory h;
    for (int i = 0; i < static_cast<int>(DrawingHistory::defaultSteps); ++i) {
        DrawingSnapshot before = h.take(c);
        // Each step overwrites one existing row, 50 rows from the last, so the count stays the
        // same and the changes are spread over the table instead of falling close together.
        writeLine(c.entities, firstDrawingRow + 50 * i,
                  {Attributes{1, 1, 2, 1, 0, 1}, {0, 0}, {1, static_cast<real32>(i)}});
        h.recordChange(std::move(before), c);
    }
    const std::size_t table = static_cast<std::size_t>(c.entityCount) * sizeof(EntityRow);
    EXPECT_LT(h.bytesHeld(), 5 * table) << "100 steps hold far less than 100 tables";
    while (h.undo(c)) {
    }
    // Field 5 is the second y. addLine wrote 10 there and step 0 overwrote it with 0, so 10 proves
    // that the very first step was undone too.
    EXPECT_EQ(c.entities.real(firstDrawingRow, 5), 10.0f) << "the first row as it was";
}

// A session script with a box and then an import of a file of many lines.
std::string importScript() {
    return "run RECTNG\nclick 100 50\nclick 340 210\nkey F10\n"
           "run DXF2QLM\ntype \"MANY\"\ntype \"C:\\\\QUELMAR\\\\DXF\"\nenter\nkey Space\n";
}

// Line i runs level from (0, i) to (100, i): group codes 10 and 20 hold its start, 11 and 21 its
// end, and 8 the layer.
std::string manyLines(int lines) {
    std::string dxf = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < lines; ++i) {
        dxf += "0\nLINE\n8\n0\n10\n0\n20\n" + std::to_string(i) + "\n11\n100\n21\n" +
               std::to_string(i) + "\n";
    }
    return dxf + "0\nENDSEC\n0\nEOF\n";
}

// The session's trace lines, kept for the test to look at.
class KeptLines : public Trace {
public:
    void write(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

TEST(FailedImport, ADiscThatFillsWhileAPartIsSavedLeavesTheDrawingOfBefore) {
    TempRoot temp;
    const CommonBlock fresh = newInstallationBlock();
    prepareInstallation(temp.root, fresh);
    putFile(temp.root / "C" / "QUELMAR" / "DXF" / "MANY.DXF", manyLines(300));
    ScriptOptions options;
    options.dataRoot = temp.root;
    // The session gets only a pointer to this object, so it is declared first and outlives the
    // session.
    KeptLines kept;
    options.alsoTraceTo = &kept;
    ScriptSession session(parseScript(importScript()), options);
    ScriptOutcome outcome;
    {
        // The drawing file of 310 rows takes 6200 bytes.
        const testing_support::FileSizeLimit limit(4096);
        outcome = session.run();
    }
    // The failed import is told to the user inside the program; the script itself still ends with
    // status 0.
    EXPECT_EQ(outcome.status, 0) << outcome.message;
    const std::vector<std::string>& trace = kept.lines;
    // Whole lines are compared, so the padding blanks in the expected text count.
    const auto saw = [&](const std::string& line) {
        return std::find(trace.begin(), trace.end(), line) != trace.end();
    };
    EXPECT_TRUE(saw("selShowText \"Convertion error. System Stopped. Please note error. 61"
                    "                         \" 7 1 0"));
    EXPECT_TRUE(saw("selShowMessage " + quotedText(importGaveNothing) + " 0 0 0"));
    const CommonBlock& c = session.common();
    // The box's four lines fill rows 10 to 13, which makes 14 the next free row; nothing of the
    // 300 imported lines may be counted.
    ASSERT_EQ(c.entityCount, 14);
    EXPECT_EQ(c.entities.real(10, 2), 100.0f);
    EXPECT_EQ(c.entities.real(13, 5), 50.0f);
    EXPECT_TRUE(c.entities.isCleared(14));
    EXPECT_TRUE(c.entities.isCleared(15));
    // The half-written drawing file must not stay on the disc either.
    EXPECT_FALSE(std::filesystem::exists(temp.root / "C/QUELMAR/USERS/USER1/JOB1/2.DRW"));
}

} // namespace
} // namespace quelmar
