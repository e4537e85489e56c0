// Drawing an entity as every command draws it: by its class, with the pen of
// its word and the current drawMode; figures beyond the engine range left
// out; symbols from the symbol table through the working rows. And the blink
// of a picked entity and the cross mark.

#include "frame/draw_entity.h"
#include "state/entity_rows.h"
#include "state/stored_text.h"
#include "tests/support/headless_session.h"
#include "tests/support/symbol_file.h"
#include "tests/support/temp_root.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace quelmar {
namespace {

// Fails the test when input is asked for: drawing has to run through without a prompt, and
// GoogleTest counts the exception as a failure.
class NoInput : public InputSource {
public:
    InputEvent nextEvent(int16, int16) override { throw std::logic_error("no input expected"); }
    text nextLine(const text&) override { throw std::logic_error("no input expected"); }
    int16 nextYesNo() override { throw std::logic_error("no input expected"); }
};

class NoKeys : public Keyboard {
public:
    void waitForKey() override { throw std::logic_error("no key expected"); }
};

// Keeps the calls in order with their arguments, so that tests compare exactly what reached the
// engine.
class TraceLines : public Trace {
public:
    void write(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

using Calls = std::vector<std::string>;

// Each test gets a fresh session, puts rows into the entity table, draws them and compares the
// trace. Coordinates come out 40 times as large as in the rows: (10, 20) is seen as 400 800.
class DrawEntityTest : public testing::Test {
protected:
    CommonBlock& c() { return d.block; }
    EntityTable& table() { return d.block.entities; }

    // Empties the trace first, so the result holds the calls of this one draw.
    Calls drawn(int row, const DrawOptions& options = {}) {
        trace.lines.clear();
        drawEntity(d.session, row, options);
        return trace.lines;
    }

    // Declared before d, which is built from them; members are built in the order of declaration.
    NoInput input;
    NoKeys keys;
    TraceLines trace;
    testing_support::HeadlessSession d{input, keys, trace, {}};
};

const Attributes plainLine{entityClass::line, 1, 2, 3, 0, 1};

TEST_F(DrawEntityTest, ALineWithItsPenInTheCurrentMode) {
    writeLine(table(), 10, {plainLine, {10, 20}, {30, 40}});
    // The mode is no part of the row: it becomes the first number of selSetPen, ahead of the row's
    // line type 2 and pen 3.
    c().drawMode = 3;
    EXPECT_EQ(drawn(10), (Calls{"selSetPen 3 2 3 0", "selDrawLine 400 800 1200 1600"}));
}

struct PenCase {
    const char* name;
    int lineType, pen;
    int penOfNoPen;
    std::string setPen;
};

// GoogleTest finds this through the namespace of its argument; without it a failing case would be
// shown as raw bytes.
void PrintTo(const PenCase& c, std::ostream* out) {
    *out << c.name;
}

class PenDrawingTest : public DrawEntityTest, public testing::WithParamInterface<PenCase> {};

TEST_P(PenDrawingTest, LineTypesAndPensOutsideOneToEightAreOne) {
    const PenCase& p = GetParam();
    writeLine(table(), 10, {{entityClass::line, 1, p.lineType, p.pen, 0, 1}, {0, 0}, {1, 1}});
    EXPECT_EQ(drawn(10, {p.penOfNoPen})[0], p.setPen);
}

// Values out of range become 1, not the nearest bound: 9 gives 1 and not 8. The caller's pen is
// put in before that check, so pen 0 becomes 12 and then 1.
INSTANTIATE_TEST_SUITE_P(
    Pens, PenDrawingTest,
    testing::Values(PenCase{"inRange", 8, 8, 1, "selSetPen 1 8 8 0"},
                    PenCase{"lineTypeNine", 9, 2, 1, "selSetPen 1 1 2 0"},
                    PenCase{"lineTypeZero", 0, 2, 1, "selSetPen 1 1 2 0"},
                    PenCase{"penNine", 2, 9, 1, "selSetPen 1 2 1 0"},
                    PenCase{"penZeroIsOne", 2, 0, 1, "selSetPen 1 2 1 0"},
                    PenCase{"penZeroIsTheCallersPen", 2, 0, 5, "selSetPen 1 2 5 0"},
                    PenCase{"theCallersPenIsForcedToo", 2, 0, 12, "selSetPen 1 2 1 0"}),
    [](const testing::TestParamInfo<PenCase>& tested) { return tested.param.name; });

struct ArcCase {
    const char* name;
    int entityClass;
    Point start, end;
    AngleWord angles;
    Calls calls;
};

void PrintTo(const ArcCase& c, std::ostream* out) {
    *out << c.name;
}

class ArcDrawingTest : public DrawEntityTest, public testing::WithParamInterface<ArcCase> {};

TEST_P(ArcDrawingTest, AFullCircleByEqualPointsOrEqualAnglesOtherwiseAnArc) {
    const ArcCase& a = GetParam();
    // The centre is (100, 100) throughout, so the distance from there to start is the radius:
    // start (125, 100) gives 25, or 1000 in engine units.
    writeArc(table(), 10,
             {{a.entityClass, 1, 1, 1, 0, 2}, a.start, a.end, a.angles, {100, 100}, a.start});
    Calls expected{"selSetPen 1 1 1 0"};
    expected.insert(expected.end(), a.calls.begin(), a.calls.end());
    EXPECT_EQ(drawn(10), expected);
}

// Equal points or equal angles are enough alone: importedCircle has angles 0 and 360 but one
// point, equalAngles has two points but 45 twice. With no radius the pen is still set and no
// figure follows.
INSTANTIATE_TEST_SUITE_P(
    Arcs, ArcDrawingTest,
    testing::Values(
        ArcCase{"quarterArc",
                entityClass::arc,
                {110, 100},
                {100, 110},
                {0, 90},
                {"selArcCentre 4000 4000 400 0", "selDrawArc 4400 4000 4000 4400"}},
        ArcCase{"importedCircle",
                entityClass::circle,
                {125, 100},
                {125, 100},
                {0, 360},
                {"selDrawCircle 4000 4000 1000 0"}},
        ArcCase{"equalAngles",
                entityClass::arc,
                {110, 100},
                {100, 110},
                {45, 45},
                {"selDrawCircle 4000 4000 400 0"}},
        ArcCase{"equalPointsOfAnArc",
                entityClass::arc3,
                {90, 100},
                {90, 100},
                {180, 0},
                {"selDrawCircle 4000 4000 400 0"}},
        // The rule goes by the rows, not by the class.
        ArcCase{"circleClassWithTwoPoints",
                entityClass::circle,
                {110, 100},
                {100, 90},
                {0, 270},
                {"selArcCentre 4000 4000 400 0", "selDrawArc 4400 4000 4000 3600"}},
        ArcCase{"circleOfNoRadius", entityClass::circle, {100, 100}, {100, 100}, {0, 360}, {}}),
    [](const testing::TestParamInfo<ArcCase>& tested) { return tested.param.name; });

TEST_F(DrawEntityTest, AFigureBeyondTheEngineRangeIsLeftOutAndDrawingGoesOn) {
    // At 40 units each, x = -1000 gives -40000, below the 16-bit minimum of -32768; the arc's
    // start at 900 gives 36000, above 32767.
    writeLine(table(), 10, {plainLine, {-1000, 0}, {10, 10}});
    writeArc(table(), 11,
             {{entityClass::arc, 1, 1, 1, 0, 2}, {900, 0}, {0, 900}, {0, 90}, {0, 0}, {900, 0}});
    writeLine(table(), 13, {plainLine, {1, 2}, {3, 4}});
    EXPECT_EQ(drawn(10), (Calls{"selSetPen 1 2 3 0"}));
    EXPECT_EQ(drawn(11), (Calls{"selSetPen 1 1 1 0"}));
    EXPECT_EQ(drawn(13), (Calls{"selSetPen 1 2 3 0", "selDrawLine 40 80 120 160"}));
    // A redraw of the whole drawing holds it to the range instead.
    DrawOptions clip;
    // With this flag the coordinate -40000 becomes -32768, while its y and the other end of the
    // line keep their values.
    clip.clipAtEngineEdge = true;
    EXPECT_EQ(drawn(10, clip), (Calls{"selSetPen 1 2 3 0", "selDrawLine -32768 0 400 400"}));
}

TEST_F(DrawEntityTest, ATextWithItsSizeDirectionAndCharacters) {
    // The row's line type 2 does not reach selSetPen, which gets 1, but its pen 4 does. Width 2
    // and height 3 become 80 and 120, and the characters start at the first corner, (10, 10).
    writeStoredText(table(), 10, {entityClass::text, 5, 2, 4, 0, 0},
                    {{10, 10}, {30, 10}, {10, 13}, {30, 13}, 2, 3, "HELLO"}, 3);
    EXPECT_EQ(drawn(10),
              (Calls{"selSetPen 1 1 4 0", "selTextSize 80 120 2 0", "selTextDirection 0 32767 0 0",
                     "selDrawText \"HELLO\" 400 400 0"}));
}

TEST_F(DrawEntityTest, ADimensionLineWithItsText) {
    // The count of 4 covers the line's own row and the three text rows from row 11, which ties the
    // text to the line. Line and text have pens of their own, 6 and 7.
    writeLine(table(), 10, {{entityClass::dimensionLine, 2, 1, 6, 1, 4}, {0, 50}, {100, 50}});
    writeStoredText(table(), 11, {entityClass::dimensionLine, 2, 1, 7, 0, 0},
                    {{40, 52}, {55, 52}, {40, 55.5f}, {55, 55.5f}, 2.5f, 3.5f, "100.00"}, 3);
    EXPECT_EQ(drawn(10),
              (Calls{"selSetPen 1 1 6 0", "selDrawLine 0 2000 4000 2000", "selSetPen 1 1 7 0",
                     "selTextSize 100 140 1 0", "selTextDirection 0 32767 0 0",
                     "selDrawText \"100.00\" 1600 2080 0"}));
    // Without text rows, or with text rows that do not fit the line's count, only the line.
    writeLine(table(), 10, {{entityClass::dimensionLine, 2, 1, 6, 1, 3}, {0, 50}, {100, 50}});
    // Only the count changed, from 4 to 3; the text rows are still in the table and yet must not
    // be drawn.
    EXPECT_EQ(drawn(10), (Calls{"selSetPen 1 1 6 0", "selDrawLine 0 2000 4000 2000"}));
}

TEST_F(DrawEntityTest, ASymbolReferenceIsTheBoxOfItsSecondRow) {
    // The box takes the corners (40, 40) and (60, 60) as they stand; the 270 degrees do not turn
    // it. Four lines run round from the first corner and close there, with line type and pen 1.
    writeSymbolReference(table(), 10, {3, 270, {50, 50}, 1, 1, "$1", {40, 40}, {60, 60}});
    c().drawMode = 2;
    EXPECT_EQ(drawn(10),
              (Calls{"selSetPen 2 1 1 0", "selDrawLine 1600 1600 2400 1600",
                     "selDrawLine 2400 1600 2400 2400", "selDrawLine 2400 2400 1600 2400",
                     "selDrawLine 1600 2400 1600 1600"}));
}

// A symbol file of one line from (0, 0) to (10, 0), referenced twice at
// (50, 50); the file goes between the two references drawn.
class SymbolPassTest : public testing::Test {
protected:
    SymbolPassTest() {
        testing_support::putSymbolFile(temp.root, d.block, "$1", {0, 0},
                                       {lineRow({plainLine, {0, 0}, {10, 0}})});
        for (const int row : {10, 12}) {
            writeSymbolReference(d.block.entities, row,
                                 {3, 0, {50, 50}, 1, 1, "$1", {40, 40}, {60, 60}});
        }
    }

    Calls drawnBothWithTheFileGoingBetween(const DrawOptions& options) {
        drawEntity(d.session, 10, options);
        std::filesystem::remove(symbolFilePath(temp.root, d.block, "$1"));
        trace.lines.clear();
        drawEntity(d.session, 12, options);
        return trace.lines;
    }

    testing_support::TempRoot temp;
    NoInput input;
    NoKeys keys;
    TraceLines trace;
    testing_support::HeadlessSession d{input, keys, trace, temp.root};
};

// Many entities drawn in one pass (a redraw) look at each symbol file once:
// the second reference is drawn from what the first read.
TEST_F(SymbolPassTest, WithinOnePassTheFileIsLookedAtOnce) {
    SymbolReferenceEntities pass(d.block, d.session.symbols);
    DrawOptions options;
    options.pass = &pass;
    EXPECT_EQ(drawnBothWithTheFileGoingBetween(options),
              (Calls{"selSetPen 1 2 3 0", "selDrawLine 2000 2000 2400 2000"}));
}

// Each entity drawn alone is a pass of its own, so the file gone is seen.
TEST_F(SymbolPassTest, EachEntityDrawnAloneLooksAtTheFileAgain) {
    EXPECT_EQ(drawnBothWithTheFileGoingBetween({}).size(), 5u) << "the pen and the box's sides";
}

// Symbol 2 of the host's table: a line and an arc about the base point (10, 10),
// with a cleared row between them.
class SymbolDrawingTest : public DrawEntityTest {
protected:
    SymbolDrawingTest() {
        // The line takes row 100 and the arc rows 102 and 103, so row 101 stays cleared and has to
        // be passed over. symbolRows gets the first and the last row, both counted in.
        writeLine(table(), 100, {plainLine, {10, 10}, {20, 10}});
        writeArc(
            table(), 102,
            {{entityClass::arc, 1, 1, 5, 0, 2}, {15, 10}, {10, 15}, {0, 90}, {10, 10}, {15, 10}});
        c().symbolRows(2, 1) = 100;
        c().symbolRows(2, 2) = 103;
    }
    // The arrow as the dimension command writes it, in the last two rows of the drawing.
    void insert(real32 degrees, real32 xScale, real32 yScale) {
        writeSymbolFromTable(table(), c().entityCapacity - 1,
                             {2, 2, {100, 100}, xScale, yScale, degrees, {10, 10}});
    }
    int arrowRow() { return c().entityCapacity - 1; }
};

TEST_F(SymbolDrawingTest, UnturnedAndUnscaledItIsShiftedOnly) {
    insert(0, 1, 1);
    // The base (10, 10) goes to (100, 100), so 90 is added to both coordinates: the line's end
    // (20, 10) becomes (110, 100), or 4400 4000. Line and arc keep their own pens, 3 and 5.
    EXPECT_EQ(drawn(arrowRow()),
              (Calls{"selSetPen 1 2 3 0", "selDrawLine 4000 4000 4400 4000", "selSetPen 1 1 5 0",
                     "selArcCentre 4000 4000 200 0", "selDrawArc 4200 4000 4000 4200"}));
    // The working rows hold the last entity's mapped copy.
    const ArcEntity copy = readArc(table(), c().scratchBase + 1);
    EXPECT_EQ(copy.centre, (Point{100, 100}));
    EXPECT_EQ(copy.third, (Point{105, 100}));
}

TEST_F(SymbolDrawingTest, TurnedAndScaledAboutItsBasePoint) {
    insert(90, 2, 2);
    const Calls calls = drawn(arrowRow());
    ASSERT_EQ(calls.size(), 5u);
    // (20, 10) is 10 along x from the base: turned and doubled, 20 along y.
    EXPECT_EQ(calls[1], "selDrawLine 4000 4000 4000 4800");
    EXPECT_EQ(calls[3], "selArcCentre 4000 4000 400 0");
    // The arc's end (10, 15) is 5 along y from the base, doubled to 10 and turned to 10 along
    // negative x: (90, 100), or 3600 4000.
    EXPECT_EQ(calls[4], "selDrawArc 4000 4400 3600 4000");
}

TEST_F(SymbolDrawingTest, AnUnknownOrEmptySymbolDrawsNothing) {
    writeSymbolFromTable(table(), arrowRow(), {2, 0, {100, 100}, 1, 1, 0, {10, 10}});
    EXPECT_TRUE(drawn(arrowRow()).empty());
    // The host holds symbols 1 to 9; symbol 10 has no rows.
    writeSymbolFromTable(table(), arrowRow(), {2, 10, {100, 100}, 1, 1, 0, {10, 10}});
    EXPECT_TRUE(drawn(arrowRow()).empty());
}

TEST_F(SymbolDrawingTest, ASymbolWithinTheSymbolIsNotDrawn) {
    // The reference overwrites the line at row 100 and names symbol 2 itself, so following it
    // would never end. What remains is the arc with its pen, three calls.
    writeSymbolFromTable(table(), 100, {2, 2, {0, 0}, 1, 1, 0, {0, 0}});
    insert(0, 1, 1);
    const Calls calls = drawn(arrowRow());
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1], "selArcCentre 4000 4000 200 0");
}

TEST_F(DrawEntityTest, ABlinkErasesMarksTheCursorWaitsAndDrawsForGood) {
    writeLine(table(), 10, {plainLine, {10, 20}, {30, 40}});
    c().cursorX = 12;
    c().cursorY = 21;
    c().drawMode = 2;
    trace.lines.clear();
    blinkEntity(d.session, 10);
    EXPECT_EQ(trace.lines, (Calls{"selSetPen 3 2 3 0", "selDrawLine 400 800 1200 1600",
                                  "selMarkPoint 480 840 1 0", "pause 0.5", "selSetPen 1 2 3 0",
                                  "selDrawLine 400 800 1200 1600"}));
    // The mode 2 set before is not restored; a caller that needs it must set it again.
    EXPECT_EQ(c().drawMode, 1);
}

TEST_F(DrawEntityTest, ACrossIsTwoTemporaryLinesAndThePenIsSetBack) {
    c().drawMode = 1;
    trace.lines.clear();
    // The whole sheet is visible: 32000 wide, so d = 320.
    crossMark(d.session, {100, 50}, 3, 4);
    // d is a hundredth of the visible width. (100, 50) is 4000 2000, so x runs from 3680 to 4320
    // and y from 1680 to 2320. The last call brings back mode 1 with the line type 3 and pen 4
    // passed in.
    EXPECT_EQ(trace.lines, (Calls{"selGetWindow 0 0 32000 22800", "selSetPen 2 1 1 0",
                                  "selDrawLine 3680 1680 4320 2320",
                                  "selDrawLine 4320 1680 3680 2320", "selSetPen 1 3 4 0"}));
    // Near the edge of the engine range the cross reaches past it and is held there.
    trace.lines.clear();
    crossMark(d.session, {819, -819}, 1, 1);
    // 32760 + 320 is 33080, held at 32767, and -32760 - 320 is held at -32768. Index 2 is the
    // first of the two lines, after the window query and the pen.
    EXPECT_EQ(trace.lines[2], "selDrawLine 32440 -32768 32767 -32440");
}

} // namespace
} // namespace quelmar
