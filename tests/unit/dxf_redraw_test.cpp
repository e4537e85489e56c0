// The redraw stand-in that the import starts: it draws rows 10 to
// entityCount - 1 through the engine as the commands draw entities, stepping
// by byte 3, skipping cleared rows, classes it does not draw and levels
// switched off, with coordinates held to the engine's 16-bit range, and then
// starts the host.

#include "platform/host/stand_ins.h"
#include "tests/unit/dxf_test_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quelmar {
namespace {

using testing_support::DxfSession;
using testing_support::frontdk;

// Writes one table row: the word goes to column 1 and the reals to columns 2 to 5, so column 2
// takes values[0] and column 5 values[3]. The list must hold at least four values, since the index
// is not checked.
void setRow(EntityTable& t, int row, const Cell& word, std::vector<real32> values) {
    t.setWord(row, 1, word);
    for (int column = 2; column <= 5; ++column) {
        t.setReal(row, column, values[static_cast<std::size_t>(column - 2)]);
    }
}

// With the start position 0, rfind matches only at the beginning of a line, so lines that merely
// contain "sel" further on are dropped. The order of the trace is kept, which lets a test compare
// the whole sequence of calls.
std::vector<std::string> drawingCalls(const DxfSession& d) {
    std::vector<std::string> calls;
    for (const std::string& line : d.trace.lines) {
        if (line.rfind("sel", 0) == 0) {
            calls.push_back(line);
        }
    }
    return calls;
}

TEST(DxfRedrawTest, DrawsEveryEntityOfTheTableThenStartsTheHost) {
    DxfSession d;
    EntityTable& t = d.block.entities;
    // The expected calls carry table coordinates times 40: the end (30, 40) becomes 1200 1600. The
    // 2 and 3 after the level come back as the second and third argument of selSetPen.
    setRow(t, 10, packAttributes({entityClass::line, 1, 2, 3, 0, 1}), {10, 20, 30, 40});
    // Row 11 stays cleared.
    setRow(t, 12, packAttributes({entityClass::circle, 1, 1, 1, 0, 2}), {125, 100, 125, 100});
    // The circle's second row brings its centre (100, 100). The point (125, 100) of the first row
    // lies 25 away from it, hence the radius 25 * 40 = 1000 in the expected call.
    setRow(t, 13, packAngleWord(0, 360), {100, 100, 75, 100});
    setRow(t, 14, packAttributes({entityClass::arc, 4, 3, 5, 0, 2}), {110, 100, 100, 110});
    setRow(t, 15, packAngleWord(0, 90), {100, 100, 110, 100});
    // A text of 20 characters: width 2, height 3, from (10, 10) along x.
    setRow(t, 16, packAttributes({entityClass::text, 5, 1, 2, 20, 4}), {10, 10, 50, 10});
    // Width and height stand in the rows as -2 and -3, yet selTextSize is expected to get them
    // positive: 2 * 40 = 80 and 3 * 40 = 120.
    setRow(t, 17, floatToMbf(-2), {10, 13, 50, 13});
    t.setReal(18, 1, -3);
    t.setCharacters(18, 2, "HELL");
    t.setCharacters(18, 3, "O WO");
    t.setCharacters(18, 4, "RLD ");
    t.setCharacters(18, 5, "AND ");
    t.setCharacters(19, 1, "MORE");
    // A symbol reference is drawn as the box of its second row.
    setRow(t, 20, Cell{15 * 6 + 3, 27, 0, 2}, {50, 50, 1, 1});
    t.setCharacters(21, 1, "$1");
    t.setReal(21, 2, 40);
    t.setReal(21, 3, 40);
    t.setReal(21, 4, 60);
    t.setReal(21, 5, 60);
    // Beyond the engine range on both sides.
    setRow(t, 22, packAttributes({entityClass::line, 1, 1, 1, 0, 1}), {-1000, 0, 1000, 2000});
    // A dimension line without text.
    setRow(t, 23, packAttributes({entityClass::dimensionLine, 2, 1, 1, 0, 1}), {0, 0, 1, 1});
    // The count is the row after the last entity, so 24 just takes in the dimension line in row
    // 23.
    d.block.entityCount = 24;

    try {
        runRedrawStandIn(d.session);
        ADD_FAILURE() << "the redraw returned";
    } catch (const ProgramStart& start) {
        EXPECT_EQ(start.path, frontdk);
    }
    EXPECT_EQ(drawingCalls(d), (std::vector<std::string>{
                                   "selSetPen 1 2 3 0",
                                   "selDrawLine 400 800 1200 1600",
                                   "selSetPen 1 1 1 0",
                                   "selDrawCircle 4000 4000 1000 0",
                                   "selSetPen 1 3 5 0",
                                   "selArcCentre 4000 4000 400 0",
                                   "selDrawArc 4400 4000 4000 4400",
                                   "selSetPen 1 1 2 0",
                                   "selTextSize 80 120 1 0",
                                   "selTextDirection 0 32767 0 0",
                                   "selDrawText \"HELLO WORLD AND MORE\" 400 400 0",
                                   "selSetPen 1 1 1 0",
                                   "selDrawLine 1600 1600 2400 1600",
                                   "selDrawLine 2400 1600 2400 2400",
                                   "selDrawLine 2400 2400 1600 2400",
                                   "selDrawLine 1600 2400 1600 1600",
                                   "selSetPen 1 1 1 0",
                                   "selDrawLine -32768 0 32767 32767",
                                   "selSetPen 1 1 1 0",
                                   "selDrawLine 0 0 40 40",
                               }));
}

TEST(DxfRedrawTest, ATextTurnedAndSlantedGivesItsDirectionAndSlant) {
    DxfSession d;
    EntityTable& t = d.block.entities;
    // Along y (turned by 90 degrees), height 2, slanted so that the top is
    // 1 unit further along the base line for each unit up (tangent 1).
    setRow(t, 10, packAttributes({entityClass::text, 5, 1, 1, 2, 3}), {0, 0, 0, 8});
    // With the base line running along y, "up" for the letters is towards negative x. The top
    // starts at (-2, 2), which is 2 up and 2 along, so the slant is 2 / 2 = 1. Two characters of
    // width 4 fill the base line's length of 8.
    setRow(t, 11, floatToMbf(-4), {-2, 2, -2, 10});
    t.setReal(12, 1, -2);
    t.setCharacters(12, 2, "AB");
    d.block.entityCount = 13;
    EXPECT_THROW(runRedrawStandIn(d.session), ProgramStart);
    const std::vector<std::string> calls = drawingCalls(d);
    // The lines below index the list, so a wrong number of calls has to stop the test here.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1], "selTextSize 160 80 1 0");
    // 32767 stands for 1. Text along x gives 0 32767 in the first test; turned by 90 degrees the
    // two change places, and the third argument is the slant.
    EXPECT_EQ(calls[2], "selTextDirection 32767 0 32767 0");
    EXPECT_EQ(calls[3], "selDrawText \"AB\" 0 0 0");
}

TEST(DxfRedrawTest, ADimensionLineIsDrawnWithItsText) {
    DxfSession d;
    EntityTable& t = d.block.entities;
    // The size 4 spans the line's own row and the three rows of its text. The text has its own
    // word in row 11, with another pen and 6 characters, so the two blanks that pad "00  " are not
    // drawn.
    setRow(t, 10, packAttributes({entityClass::dimensionLine, 2, 1, 6, 1, 4}), {0, 50, 100, 50});
    setRow(t, 11, packAttributes({entityClass::dimensionLine, 2, 1, 7, 6, 3}), {40, 52, 55, 52});
    setRow(t, 12, floatToMbf(-2.5f), {40, 55.5f, 55, 55.5f});
    t.setReal(13, 1, -3.5f);
    t.setCharacters(13, 2, "100.");
    t.setCharacters(13, 3, "00  ");
    d.block.entityCount = 14;
    EXPECT_THROW(runRedrawStandIn(d.session), ProgramStart);
    EXPECT_EQ(drawingCalls(d),
              (std::vector<std::string>{"selSetPen 1 1 6 0", "selDrawLine 0 2000 4000 2000",
                                        "selSetPen 1 1 7 0", "selTextSize 100 140 1 0",
                                        "selTextDirection 0 32767 0 0",
                                        "selDrawText \"100.00\" 1600 2080 0"}));
}

TEST(DxfRedrawTest, EntitiesOnLevelsSwitchedOffAreNotDrawn) {
    DxfSession d;
    EntityTable& t = d.block.entities;
    setRow(t, 10, packAttributes({entityClass::line, 4, 1, 1, 0, 1}), {0, 0, 1, 1});
    // A circle takes two rows. Leaving it out must still step over both, or the angle word in row
    // 12 would be read as an entity of its own.
    setRow(t, 11, packAttributes({entityClass::circle, 4, 1, 1, 0, 2}), {2, 1, 2, 1});
    setRow(t, 12, packAngleWord(0, 360), {1, 1, 0, 1});
    setRow(t, 13, packAttributes({entityClass::line, 15, 1, 2, 0, 1}), {0, 0, 1, 1});
    // The only entity on a level that stays on; its pen value 3 tells it apart from the others in
    // the expected calls.
    setRow(t, 14, packAttributes({entityClass::line, 5, 1, 3, 0, 1}), {0, 0, 1, 1});
    d.block.levelOn(4) = 0;
    d.block.levelOn(15) = 0;
    d.block.entityCount = 15;
    EXPECT_THROW(runRedrawStandIn(d.session), ProgramStart);
    EXPECT_EQ(drawingCalls(d),
              (std::vector<std::string>{"selSetPen 1 1 3 0", "selDrawLine 0 0 40 40"}));
}

TEST(DxfRedrawTest, ARedrawDrawsForGoodAndLeavesTheDrawingModeAsItFoundIt) {
    DxfSession d;
    setRow(d.block.entities, 10, packAttributes({entityClass::line, 1, 1, 1, 0, 1}), {0, 0, 1, 1});
    d.block.entityCount = 11;
    // The mode is set to a value other than the 1 that selSetPen is expected to get first, so the
    // test can tell drawing with 1 from drawing with the block's own mode.
    d.block.drawMode = 2;
    EXPECT_THROW(runRedrawStandIn(d.session), ProgramStart);
    EXPECT_EQ(drawingCalls(d)[0], "selSetPen 1 1 1 0");
    EXPECT_EQ(d.block.drawMode, 2);
}

TEST(DxfRedrawTest, AnEntityRunningPastTheDrawingIsNotDrawn) {
    DxfSession d;
    // The arc claims two rows, 10 and 11, but the count 11 makes row 10 the last one in use. Not
    // even a pen call may come from it, and the host is started all the same.
    setRow(d.block.entities, 10, packAttributes({entityClass::arc, 1, 1, 1, 0, 2}), {1, 1, 1, 1});
    d.block.entityCount = 11;
    EXPECT_THROW(runRedrawStandIn(d.session), ProgramStart);
    EXPECT_TRUE(drawingCalls(d).empty());
}

} // namespace
} // namespace quelmar
