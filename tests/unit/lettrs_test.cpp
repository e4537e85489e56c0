// LETTRS run from its start with pointer events and typed answers: a text
// placed at a point gives, byte for byte, the rows that the import writes for
// a DXF TEXT of the same values (left, centred, ending at the point, fitted
// between two points; slanted, turned and widened); what cannot be stored is
// left out of a typed text; an altered text keeps its place, and one that
// outgrows its rows moves to the end of the table whole, a dimension with its
// line.

#include "commands/dxf/import_convert.h"
#include "commands/dxf/import_run.h"
#include "commands/lettrs/lettrs.h"
#include "commands/lettrs/lettrs_state.h"
#include "runtime/program_start.h"
#include "state/entity_rows.h"
#include "tests/support/frame_session.h"
#include "tests/unit/dxf_test_session.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quelmar {
namespace {

// Runs LETTRS's function until it hands back to the host.
void runFunction(FrameSession& fs, int16 function, std::vector<RecordedInput> inputs,
                 std::vector<std::string> answers) {
    // LETTRS reads from the common block which function to run, so this must be set before the
    // start.
    fs.common.subCommand = function;
    // assign replaces whatever an earlier run left in the queues, so one session can be run twice,
    // first to place a text and then to edit it.
    fs.engine.inputs.assign(inputs.begin(), inputs.end());
    fs.engine.lineAnswers.assign(answers.begin(), answers.end());
    // Handing back to the host is done by throwing ProgramStart, so the catch is the normal end of
    // a run and not an error. Other exceptions pass through and fail the test.
    try {
        runLettrs(fs.session);
    } catch (const ProgramStart&) {
    }
    // Events left over would mean that LETTRS ended early or asked for fewer points than the test
    // supplied.
    EXPECT_TRUE(fs.engine.inputs.empty());
}

struct PlacedCase {
    const char* name;
    DraftingSettings settings;
    Point at;
    // Set for a fitted text only; it becomes the second click.
    std::optional<Point> fitEnd;
    std::string characters;
    std::string dxfGroups; // the same text as a DXF TEXT's groups
    // The rows the text takes in the table, the same for the import and for LETTRS.
    int rows;
};

// The remaining settings keep their defaults, as the DXF groups of the cases give no layer or
// colour either.
DraftingSettings settings(real32 height, real32 angle, real32 widthFactor, real32 slant,
                          int16 justification) {
    DraftingSettings d;
    d.textHeight = height;
    d.textAngle = angle;
    d.textWidthFactor = widthFactor;
    d.textSlant = slant;
    d.textJustification = justification;
    return d;
}

class PlacedText : public testing::TestWithParam<PlacedCase> {};

// The import runs first, in a session of its own, and its rows serve as the expected result.
// LETTRS then places the same text in a fresh drawing, where both begin at row 10.
TEST_P(PlacedText, HasTheRowsOfTheImportedText) {
    const PlacedCase& t = GetParam();
    testing_support::DxfSession d;
    ImportRun run{d.session};
    d.putDxf("T.DXF",
             testing_support::entitiesSection("0\nTEXT\n1\n" + t.characters + "\n" + t.dxfGroups));
    run.dxfFile = "C:\\DXF\\T.DXF";
    run.drawingName = "T.DXF";
    ConvertFile(run);
    // A failed import would leave nothing worth comparing, so the row count is settled before
    // LETTRS runs.
    ASSERT_EQ(d.block.entityCount, 10 + t.rows);

    FrameSession fs;
    fs.session.drafting = t.settings;
    std::vector<RecordedInput> inputs{click(t.at.x, t.at.y)};
    if (t.fitEnd) {
        inputs.push_back(click(t.fitEnd->x, t.fitEnd->y));
    }
    // F10 comes after the points and ends the function, so the run returns instead of waiting for
    // another text.
    inputs.push_back(key("F10"));
    runFunction(fs, 1, inputs, {t.characters});

    ASSERT_EQ(fs.common.entityCount, 10 + t.rows);
    // The count is one past the last row used, so the text fills rows 10 to 9 + t.rows: for HELLO,
    // 10 to 12.
    for (int row = 10; row < 10 + t.rows; ++row) {
        EXPECT_EQ(fs.common.entities.rowBytes(row), d.block.entities.rowBytes(row))
            << "row " << row;
    }
    EXPECT_EQ(fs.common.drawingChanged, drawingChangedMark);
}

// Values a real32 holds exactly, so that the DXF's decimals and the settings
// give the same numbers.
INSTANTIATE_TEST_SUITE_P(
    Justifications, PlacedText,
    testing::Values(PlacedCase{"Left",
                               settings(2.5f, 0, 1, 0, justification::left),
                               {100, 100},
                               {},
                               "HELLO",
                               "10\n100\n20\n100\n40\n2.5\n",
                               3},
                    PlacedCase{"TurnedSlantedWideLong",
                               settings(5, 30, 0.75f, 15, justification::left),
                               {120, 80},
                               {},
                               "TWENTY-TWO CHARACTERS.",
                               "10\n120\n20\n80\n40\n5\n50\n30\n41\n0.75\n51\n15\n",
                               4},
                    // 4 characters 6 mm wide centred on x = 200: the start 12 mm back.
                    PlacedCase{"Centred",
                               settings(4, 0, 1.5f, 0, justification::centre),
                               {200, 50},
                               {},
                               "ABCD",
                               "10\n188\n20\n50\n40\n4\n41\n1.5\n72\n1\n11\n200\n21\n50\n",
                               3},
                    PlacedCase{"EndingAtThePoint",
                               settings(2, 0, 1, 0, justification::right),
                               {300, 40},
                               {},
                               "XY",
                               "10\n296\n20\n40\n40\n2\n72\n2\n11\n300\n21\n40\n",
                               3},
                    PlacedCase{"Fitted",
                               settings(3, 0, 1, 0, justification::fitted),
                               {100, 200},
                               Point{160, 200},
                               "FIT",
                               "10\n100\n20\n200\n11\n160\n21\n200\n40\n3\n72\n5\n",
                               3}),
    [](const testing::TestParamInfo<PlacedCase>& p) { return std::string(p.param.name); });

struct TypedCase {
    const char* name;
    std::string typed;
    std::string stored; // empty: nothing written
};

class TypedText : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedText, KeepsWhatATextCanHold) {
    const TypedCase& t = GetParam();
    FrameSession fs;
    runFunction(fs, 1, {click(100, 100), key("F10")}, {t.typed});
    if (t.stored.empty()) {
        // 10 is the count of a new drawing. The row is checked too, since a text could be written
        // without the count being moved on.
        EXPECT_EQ(fs.common.entityCount, 10);
        EXPECT_TRUE(fs.common.entities.isCleared(10));
        return;
    }
    // The first word of a text row gives the character count in byte2 and the rows in size;
    // readStoredText needs both to know where the text ends.
    const Attributes a = decodeAttributes(fs.common.entities.word(10, 1));
    EXPECT_EQ(readStoredText(fs.common.entities, 10, a.byte2, a.size).characters, t.stored);
    EXPECT_EQ(fs.common.entityCount, 10 + textRowsOf(static_cast<int>(t.stored.size())));
}

// In the first case the blank before the last control character goes as well: once the controls
// are out it is a trailing blank, and HITHERE has 7 characters. Leading blanks count as text
// unless nothing else follows. 300 letters are cut to 255, the most one byte can count.
INSTANTIATE_TEST_SUITE_P(
    Answers, TypedText,
    testing::Values(TypedCase{"ControlCharactersLeftOut", "\x01HI\tTHERE\x7f \x1b", "HITHERE"},
                    TypedCase{"LeadingBlanksKept", "  AB", "  AB"},
                    TypedCase{"OnlyBlanksWriteNothing", "    ", ""},
                    TypedCase{"OnlyControlsWriteNothing", "\x07\x08", ""},
                    TypedCase{"CutToWhatByte2Counts", std::string(300, 'W'),
                              std::string(255, 'W')}),
    [](const testing::TestParamInfo<TypedCase>& p) { return std::string(p.param.name); });

// The text of a dimension from (50, 50) to (150, 50): "100.00" starting at
// (90, 52), 2.5 mm high, in three rows after the line.
void addDimension(CommonBlock& c) {
    // The line comes directly before its text, and its size covers both: 4 is its own row and the
    // three rows of the text.
    writeLine(c.entities, 10, {{entityClass::dimensionLine, 2, 1, 3, 0, 4}, {50, 50}, {150, 50}});
    writeStoredText(c.entities, 11, {entityClass::dimensionLine, 2, 1, 3, 0, 0},
                    textToPlace(DraftingSettings{}, c.piValue, {90, 52}, std::nullopt, "100.00"),
                    3);
    // The line is in row 10 and the text in 11 to 13, so 14 is the next free row.
    c.entityCount = 14;
}

struct EditCase {
    const char* name;
    bool dimension;
    std::string typed;
    // The row where the altered entity begins: the text itself or, for a dimension, its line.
    int movedTo; // 0: altered in its own rows
};

class EditedText : public testing::TestWithParam<EditCase> {};

// Each case builds a text, reads it back, edits it with function 2 and compares the two readings.
// What was typed must have changed; the start, height, character width, direction, level and pen
// must not.
TEST_P(EditedText, KeepsItsPlaceAndGrowsWhole) {
    const EditCase& t = GetParam();
    FrameSession fs;
    CommonBlock& c = fs.common;
    if (t.dimension) {
        addDimension(c);
    } else {
        // Turned and slanted, so that an edit which wrote the text level and upright would show in
        // the comparison of directions.
        fs.session.drafting.textAngle = 30;
        fs.session.drafting.textSlant = 10;
        runFunction(fs, 1, {click(90, 52), key("F10")}, {"OLD TEXT"});
    }
    // Taken before the edit, while the entity is the only one in the table: 3 rows for the placed
    // text, 4 for the dimension with its line.
    const int oldRows = c.entityCount - 10;
    const int textRow = t.dimension ? 11 : 10;
    const Attributes oldWord = decodeAttributes(c.entities.word(textRow, 1));
    // Read now because the edit writes over these rows or clears them.
    const StoredText old = readStoredText(c.entities, textRow, oldWord.byte2, oldWord.size);

    // A point inside the text's box picks it.
    runFunction(fs, 2, {click(91, 53), key("F10")}, {t.typed});

    const int newLine = t.movedTo == 0 ? 10 : t.movedTo;
    // The text of a dimension stays in the row after its line, wherever the two go.
    const int newText = newLine + (t.dimension ? 1 : 0);
    const Attributes word = decodeAttributes(c.entities.word(newText, 1));
    const StoredText now = readStoredText(c.entities, newText, word.byte2, word.size);
    EXPECT_EQ(now.characters, t.typed);
    EXPECT_EQ(now.start, old.start);
    EXPECT_EQ(now.topStart, old.topStart);
    EXPECT_EQ(now.height, old.height);
    EXPECT_EQ(now.width, old.width);
    const TextDirection was = directionOf(old), is = directionOf(now);
    // Directions are worked out from stored points, so rounding may differ slightly with the
    // length of the text.
    EXPECT_NEAR(is.sine, was.sine, 1e-6);
    EXPECT_NEAR(is.slant, was.slant, 1e-6);
    // The end follows the new length, one character width for each character: NEW ends 3 widths
    // from the start, where OLD TEXT ended at 8.
    EXPECT_NEAR(std::hypot(now.end.x - now.start.x, now.end.y - now.start.y),
                old.width * static_cast<double>(t.typed.size()), 1e-3);
    EXPECT_EQ(word.level, oldWord.level);
    EXPECT_EQ(word.pen, oldWord.pen);
    if (t.movedTo == 0) {
        // A text that fits keeps its rows and its size, so nothing after it in the table has to
        // move.
        EXPECT_EQ(c.entityCount, 10 + oldRows);
        EXPECT_EQ(word.size, oldWord.size);
    } else {
        EXPECT_EQ(word.size, textRowsOf(static_cast<int>(t.typed.size())));
        // A moved entity leaves no remains: for a dimension the row of the line is cleared along
        // with those of its text.
        for (int row = 10; row < 10 + oldRows; ++row) {
            EXPECT_TRUE(c.entities.isCleared(row)) << "row " << row;
        }
        EXPECT_EQ(c.entityCount, newText + word.size);
        if (t.dimension) {
            const LineEntity line = readLine(c.entities, newLine);
            EXPECT_EQ(line.attributes.entityClass, entityClass::dimensionLine);
            // The line's size has to grow with the text, or it would no longer cover the rows that
            // belong to it.
            EXPECT_EQ(line.attributes.size, 1 + word.size);
            EXPECT_EQ(line.from, (Point{50, 50}));
            EXPECT_EQ(line.to, (Point{150, 50}));
        }
    }
    EXPECT_EQ(c.drawingChanged, drawingChangedMark);
}

// Three rows hold up to 16 characters, so the seventeenth makes the text move. The new place is
// the count before the edit: 13 after a text in rows 10 to 12, 14 after a dimension in rows 10 to
// 13.
INSTANTIATE_TEST_SUITE_P(
    Edits, EditedText,
    testing::Values(EditCase{"ShorterTextInItsRows", false, "NEW", 0},
                    EditCase{"SixteenStillFit", false, "SIXTEEN LETTERS.", 0},
                    EditCase{"LongerTextMovesToTheEnd", false, "SEVENTEEN LETTERS", 13},
                    EditCase{"DimensionTextInItsRows", true, "99.5", 0},
                    EditCase{"LongDimensionTextMovesWithItsLine", true,
                             "A DIMENSION TEXT OF THIRTY CHARS", 14}),
    [](const testing::TestParamInfo<EditCase>& p) { return std::string(p.param.name); });

TEST(EditedTextAnswer, EmptyOrTheSameLeavesTheTextAsItWas) {
    // "100.00" is the text the dimension already has, so typing it again has to count as no
    // change.
    for (const std::string answer : {"", "100.00"}) {
        FrameSession fs;
        addDimension(fs.common);
        // Copies rows 10 to 13, the line and its text. The end is one past row 13, which relies on
        // the rows lying next to each other in memory.
        const std::vector<EntityRow> before(&fs.common.entities.rowBytes(10),
                                            &fs.common.entities.rowBytes(13) + 1);
        runFunction(fs, 2, {click(91, 53), key("F10")}, {answer});
        const std::vector<EntityRow> after(&fs.common.entities.rowBytes(10),
                                           &fs.common.entities.rowBytes(13) + 1);
        EXPECT_EQ(after, before) << "answer \"" << answer << "\"";
        EXPECT_EQ(fs.common.entityCount, 14);
        // The mark matters apart from the rows: set here, it would show unsaved changes where
        // nothing was altered.
        EXPECT_NE(fs.common.drawingChanged, drawingChangedMark);
    }
}

} // namespace
} // namespace quelmar
