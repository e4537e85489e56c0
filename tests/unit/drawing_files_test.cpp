/*
 * Runs saving, opening, symbol-file writing and the recovery of cut-off saves against real files
 * in a temporary folder tree, and compares the bytes left on disc with bytes built by hand or
 * taken from the entity table. The fixture fills the table with rows that tell themselves apart,
 * saves through an opened and committed directory, and reads back DIRECT.DAT and the numbered
 * drawing files. Directory record n describes the file n.DRW, and record 1 is the header, so
 * record numbers and file names are checked together. Tests of failures also check that earlier
 * files, and where it matters the table in memory, stay as they were.
 */
#include "library/drawing_files.h"
#include "platform/host/host_actions.h"
#include "platform/host/installation.h"
#include "runtime/failure.h"
#include "state/attribute_word.h"
#include "tests/support/recording_engine.h"

#include "tests/support/failure_of.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/memory_limit.h"
#include "tests/support/temp_root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using testing_support::failureOf;
using testing_support::fileBytes;
using testing_support::putFile;
using testing_support::TempRoot;

// Throwing turns an unexpected wait into a failed test instead of a hang. The fixture hands this
// keyboard to opening and to symbol files as well.
class NoKeyboard : public Keyboard {
public:
    void waitForKey() override { throw std::logic_error("saving a drawing waits for no key"); }
};

// Cuts first and fills afterwards, so the result has exactly the width asked for: PLAN.DXF in a
// field of 30 gets 22 blanks, and a name of 38 characters loses its last 8.
std::string padded(const std::string& value, std::size_t width) {
    std::string field = value.substr(0, width);
    field.resize(width, ' ');
    return field;
}

// A directory record as a reader finds it on disc.
std::string directoryLine(const std::string& name, const std::string& date,
                          const std::string& title, const std::string& size) {
    // The fields follow each other without separators: 30 + 8 + 30 + 8 + 2 makes the 78 bytes of a
    // record. One wrong width here would shift the records that follow it.
    return padded(name, 30) + padded(date, 8) + padded(title, 30) + padded(size, 8) + "0 ";
}

// The number of the last record stands in the same eight columns, from 68 on, that hold the size
// in a drawing's record.
std::string headerLine(const std::string& lastRecord) {
    return std::string(68, ' ') + padded(lastRecord, 8) + "  ";
}

// Records count from 1, so record 2 of 78 bytes starts at byte 78. A record starting beyond the
// end of the bytes makes substr throw; one cut short comes back shorter than length.
std::string recordOf(const std::string& bytes, long record, std::size_t length) {
    return bytes.substr(static_cast<std::size_t>(record - 1) * length, length);
}

// Takes ints because values such as 0x81 would be a narrowing error in a braced list where char is
// signed. Zero bytes are kept, since each one is appended as a character.
std::string bytesOf(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) {
        out += static_cast<char>(v);
    }
    return out;
}

// Both ends are included, and a row gives five cells of four bytes, 20 in all. It reads the table
// as it is now, so an expectation must be taken while the table still holds the drawing that was
// saved.
std::string rowsOnDisc(const EntityTable& table, int first, int last) {
    std::string out;
    for (int row = first; row <= last; ++row) {
        for (const Cell& cell : table.rowBytes(row)) {
            out.append(cell.begin(), cell.end());
        }
    }
    return out;
}

// Saving and opening do not make the job folder, so the fixture makes it, together with the folder
// of symbol files. A test that wants a missing folder points the common block elsewhere.
class DrawingFilesTest : public ::testing::Test {
protected:
    DrawingFilesTest() {
        fs::create_directories(job);
        fs::create_directories(segments);
    }

    // Rows that tell themselves apart: a word of raw bytes that is no MBF real,
    // and reals that differ from row to row.
    void fillRows(int first, int last, int salt = 0) {
        // Row 10, column 2 with salt 0 holds 102.25. The first byte of column 1 wraps at 256, so
        // row 300 gives 44 there and 1 in the second byte. Another salt gives the same rows other
        // contents, which tells two drawings of one test apart.
        for (int row = first; row <= last; ++row) {
            common.entities.setWord(row, 1,
                                    Cell{static_cast<std::uint8_t>(row + salt),
                                         static_cast<std::uint8_t>(row >> 8), 0xA5, 1});
            for (int column = 2; column <= 5; ++column) {
                common.entities.setReal(row, column,
                                        static_cast<float>(row * 10 + column + salt) + 0.25f);
            }
        }
    }

    // The rows of a drawing: header rows and entities up to entityCount - 1,
    // and the first free row cleared as the conversion leaves it.
    void makeDrawing(int16 entityCount, int salt = 0) {
        // The entity count is the number of the first free row, so the filled rows end one before
        // it. Rows beyond it keep what an earlier, longer drawing left there.
        fillRows(1, entityCount - 1, salt);
        // The cleared row belongs to the saved file: a count of 10 gives 9 filled rows and this
        // one, 200 bytes.
        common.entities.clearRow(entityCount);
        common.entityCount = entityCount;
    }

    // One drawing saved as a run saves it: the directory opened, the drawing
    // and its record written, the directory written back.
    void save(const std::string& drawingName, const std::string& title) {
        // The directory is opened afresh for each save, so a second save finds its records as the
        // first one left them on disc.
        DrawingDirectory opened(session);
        SaveDrawing(session, opened, drawingName, title);
        opened.commit();
    }

    // The symbol of symbolName from firstRow, as the symbol folder is now.
    void writeSymbol(int16 firstRow, real32 baseX, real32 baseY) {
        // The name comes from common.symbolName, which must be set before the call. The folder is
        // listed anew each time; a test of one listing shared by several writes makes its own
        // SymbolFiles.
        SymbolFiles files(session);
        WriteSymbolFile(session, files, firstRow, baseX, baseY);
    }

    std::string directory() const { return fileBytes(job / "DIRECT.DAT"); }
    std::string directoryRecord(long record) const {
        return recordOf(directory(), record, directory::recordLength);
    }

    // Keeps the order of the calls and passes over those that show no text. The recorded argument
    // carries its quotes, so expectations go through quotedText. The list grows over the whole
    // test unless engine.calls is cleared.
    std::vector<std::string> promptsShown() const {
        std::vector<std::string> shown;
        for (const RecordedCall& call : engine.calls) {
            if (call.function == EngineFunction::showText) {
                shown.push_back(call.args[0]);
            }
        }
        return shown;
    }

    // The order of these members matters, as they are built from top to bottom: the two paths need
    // temp.root, the platform needs the clock, keyboard, tunes and trace, and the session needs
    // the block, engine and platform.
    TempRoot temp;
    // A drive letter becomes a folder under the temporary root, here C. The user and job folders
    // must agree with those of newInstallationBlock, or the saves would look for another place.
    fs::path job = temp.root / "C" / "QUELMAR" / "USERS" / "USER1" / "JOB1";
    fs::path segments = temp.root / "C" / "QUELMAR" / "SEGMENTS";
    CommonBlock common = newInstallationBlock();
    RecordingEngine engine;
    // A fixed day, so that a record saved without a date of its own carries 21-12-26.
    VirtualClock clock{{2026, 12, 21}, 36000.0};
    NoKeyboard keyboard;
    SilentTunePlayer tunes;
    NullTrace trace;
    Platform platform{clock, keyboard, tunes, trace, temp.root, {}};
    Session session{common, engine, platform};
};

// Saving ------------------------------------------------------------------

TEST_F(DrawingFilesTest, TheFirstDrawingOfANewDirectoryGoesToRecordTwo) {
    makeDrawing(10);
    save("PLAN.DXF", "PART 1");

    const std::string dir = directory();
    // Two records, the header and the drawing: a new directory starts with the header, which is
    // why the first drawing gets number 2.
    ASSERT_EQ(dir.size(), 2 * directory::recordLength);
    // Name 0/30, date 30/8, title 38/30, size 68/8, flag 76/2.
    EXPECT_EQ(recordOf(dir, 2, 78), "PLAN.DXF                      21-12-26PART 1              "
                                    "          200     0 ");
    EXPECT_EQ(recordOf(dir, 1, 78), std::string(68, ' ') + "2       " + "  ");
    // Ten rows of 20 bytes, the cleared tenth row among them, which is the 200 in the record's
    // size field.
    EXPECT_EQ(fileBytes(job / "2.DRW"), rowsOnDisc(common.entities, 1, 10));
    EXPECT_EQ(common.drawingName, "PLAN.DXF");
    EXPECT_EQ(common.drawingTitle, "PART 1");
    // A save that succeeds moves the marker to the entity count; the test of a full disc expects
    // it to stay put when the save fails.
    EXPECT_EQ(common.importMarker, 10);
    EXPECT_EQ(promptsShown(), std::vector<std::string>{quotedText(
                                  padded("Saving drawing - PLAN.DXF  File no.  2", 80))});
}

TEST_F(DrawingFilesTest, FiftyRowsMakeAThousandByteFileOfMbfReals) {
    makeDrawing(50);
    // Set after makeDrawing, which would otherwise fill row 11 with its own values.
    common.entities.setReal(11, 2, 1.0f);
    common.entities.setReal(11, 3, 780.0f);
    common.entities.setReal(11, 4, 0.5f);
    common.entities.setReal(11, 5, 45.0f);
    save("PLAN.DXF", "PART 1");

    const std::string drawing = fileBytes(job / "2.DRW");
    ASSERT_EQ(drawing.size(), 1000u);
    EXPECT_EQ(directoryRecord(2).substr(68, 8), "1000    ");
    // The first four bytes are the word in column 1. In each real the fourth byte is the exponent
    // plus 128, and the third holds the sign in place of the leading mantissa bit. So 780 is
    // 0.76171875 times 2 to the 10th: exponent 0x8A, and 0xC3 without its top bit is 0x43.
    EXPECT_EQ(recordOf(drawing, 11, 20).substr(4),
              bytesOf({0x00, 0x00, 0x00, 0x81, 0x00, 0x00, 0x43, 0x8A, 0x00, 0x00, 0x00, 0x80, 0x00,
                       0x00, 0x34, 0x86}));
    EXPECT_EQ(drawing, rowsOnDisc(common.entities, 1, 50));
}

struct DateCase {
    const char* name;
    CalendarDate today;
    const char* stored;
};

class SavedDateTest : public DrawingFilesTest, public ::testing::WithParamInterface<DateCase> {};

// The clock is replaced after the platform was built on it, so this test relies on the platform
// referring to the fixture's clock and not to a copy.
TEST_P(SavedDateTest, StoresDayMonthAndTwoYearDigits) {
    clock = VirtualClock(GetParam().today, 0.0);
    makeDrawing(10);
    save("PLAN.DXF", "PART 1");
    EXPECT_EQ(directoryRecord(2).substr(30, 8), GetParam().stored);
}

// The cases cover leading zeros in day and month and both sides of the century. Only two digits of
// the year are stored, so 2000 becomes 00 and 1999 becomes 99.
INSTANTIATE_TEST_SUITE_P(Dates, SavedDateTest,
                         ::testing::Values(DateCase{"december2026", {2026, 12, 21}, "21-12-26"},
                                           DateCase{"january2000", {2000, 1, 5}, "05-01-00"},
                                           DateCase{"july1999", {1999, 7, 31}, "31-07-99"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

struct SaveAgainCase {
    const char* name;
    std::string drawingName;
};

// Runs one sequence of three saves for each form of name; the drawing name is what varies, the two
// titles are the same throughout.
class SaveAgainTest : public DrawingFilesTest,
                      public ::testing::WithParamInterface<SaveAgainCase> {};

TEST_P(SaveAgainTest, TheSameNameAndTitleReplaceTheirRecordAndFile) {
    const std::string& name = GetParam().drawingName;
    makeDrawing(30);
    // Record 2 takes this drawing of 30 rows. The next save differs in its title and gets record
    // 3, and the third matches name and title of record 2 again.
    save(name, "PART 1");
    makeDrawing(12, 1);
    save(name, "PART 2");
    makeDrawing(11, 2);
    save(name, "PART 1");

    const std::string dir = directory();
    ASSERT_EQ(dir.size(), 3 * directory::recordLength);
    EXPECT_EQ(recordOf(dir, 1, 78), headerLine("3"));
    EXPECT_EQ(recordOf(dir, 2, 78), directoryLine(name, "21-12-26", "PART 1", "220"));
    EXPECT_EQ(recordOf(dir, 3, 78), directoryLine(name, "21-12-26", "PART 2", "240"));
    // The third save has 11 rows, so the file must shrink from 600 to 220 bytes. The table still
    // holds that drawing, which allows a comparison byte by byte.
    EXPECT_EQ(fileBytes(job / "2.DRW"), rowsOnDisc(common.entities, 1, 11))
        << "the longer drawing saved first must not linger";
    // The table no longer holds the second drawing, so only its size is checked: 12 rows of 20
    // bytes.
    EXPECT_EQ(fileBytes(job / "3.DRW").size(), 240u);
}

// The second name is exactly 30 characters, so it has no padding and needs no cut. The third ends
// in blanks that look like the padding on disc, and it must still find its own record.
INSTANTIATE_TEST_SUITE_P(Names, SaveAgainTest,
                         ::testing::Values(SaveAgainCase{"shortName", "PLAN.DXF"},
                                           SaveAgainCase{"nameFillingItsField",
                                                         "A-DRAWING-NAME-OF-30-CHARS.DXF"},
                                           SaveAgainCase{"nameEndingInBlanks", "PLAN.DXF  "}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Two names that share the 30 characters of the name field: the second takes
// a record of its own and leaves the first one's record and drawing file; a
// name longer than the field takes a new record each time it is saved.
TEST_F(DrawingFilesTest, NamesLongerThanTheFieldNeverTakeAnotherDrawingsRecord) {
    // Both names have 38 characters and differ only in the 34th, beyond what the field can hold.
    const std::string first = "PROJECT_ALPHA_GROUND_FLOOR_PLAN_V1.DXF";
    const std::string second = "PROJECT_ALPHA_GROUND_FLOOR_PLAN_V2.DXF";
    makeDrawing(20);
    save(first, "PART 1");
    const std::string firstDrawing = fileBytes(job / "2.DRW");
    makeDrawing(12, 1);
    save(second, "PART 1");
    // Cut to the field, with the mark of a cut name in its last place.
    const std::string stored = "PROJECT_ALPHA_GROUND_FLOOR_PL~";
    EXPECT_EQ(directoryRecord(2), directoryLine(stored, "21-12-26", "PART 1", "400"));
    EXPECT_EQ(directoryRecord(3), directoryLine(stored, "21-12-26", "PART 1", "240"));
    EXPECT_EQ(fileBytes(job / "2.DRW"), firstDrawing);
    makeDrawing(11, 2);
    // Records 2 and 3 now show the same name and title, so nothing on disc tells which of them
    // belongs to this name. The save therefore takes record 4 and replaces neither.
    save(first, "PART 1");
    EXPECT_EQ(directoryRecord(1), headerLine("4"));
    EXPECT_EQ(fileBytes(job / "2.DRW"), firstDrawing);
    EXPECT_EQ(fileBytes(job / "4.DRW").size(), 220u);
}

// A name that fills the field and a longer one that begins with it: whichever
// is saved first, the other takes a record of its own and leaves the first
// one's record and drawing file, and a name that fits the field whole goes on
// replacing its own record. A name stored cut, also one that fills the field
// and ends in the mark, matches no record.
struct FieldEdgeCase {
    // The stored forms are written out in each case instead of being worked out, so the test does
    // not repeat the rule it checks.
    const char* name;
    std::string first, second;
    std::string firstStored, secondStored;
    long wholeNameRecord; // the record of the name that the field holds whole; 0: none
};

class FieldEdgeTest : public DrawingFilesTest,
                      public ::testing::WithParamInterface<FieldEdgeCase> {};

// Saves the two names into records 2 and 3, then saves one of them a third time and checks which
// record that save took and that the files of the others are untouched.
TEST_P(FieldEdgeTest, EachNameKeepsItsOwnRecord) {
    const FieldEdgeCase& edge = GetParam();
    makeDrawing(20);
    save(edge.first, "PART 1");
    const std::string firstDrawing = fileBytes(job / "2.DRW");
    makeDrawing(12, 1);
    save(edge.second, "PART 1");
    const std::string secondDrawing = fileBytes(job / "3.DRW");
    EXPECT_EQ(directoryRecord(2), directoryLine(edge.firstStored, "21-12-26", "PART 1", "400"));
    EXPECT_EQ(directoryRecord(3), directoryLine(edge.secondStored, "21-12-26", "PART 1", "240"));
    EXPECT_EQ(fileBytes(job / "2.DRW"), firstDrawing);

    makeDrawing(11, 2);
    // The third save uses the name that fits the field whole, whichever came first. Where no
    // record can be matched the first name is saved again, and it must go to record 4.
    const std::string& whole = edge.wholeNameRecord == 2 ? edge.first : edge.second;
    save(edge.wholeNameRecord == 0 ? edge.first : whole, "PART 1");
    const long replaced = edge.wholeNameRecord == 0 ? 4 : edge.wholeNameRecord;
    // Replacing record 2 or 3 leaves the header at 3; only the new record 4 raises it.
    EXPECT_EQ(directoryRecord(1), headerLine(std::to_string(std::max(3L, replaced))));
    EXPECT_EQ(fileBytes(job / (std::to_string(replaced) + ".DRW")).size(), 220u);
    if (replaced != 2) {
        EXPECT_EQ(fileBytes(job / "2.DRW"), firstDrawing);
    }
    if (replaced != 3) {
        EXPECT_EQ(fileBytes(job / "3.DRW"), secondDrawing);
    }
}

// The whole name has 30 characters and the longer one is stored as its first 29 with the mark. In
// the last case the first name fits but itself ends in the mark, and the second, of 31 characters,
// is cut to the very same text, so both records look alike and neither may be matched.
INSTANTIATE_TEST_SUITE_P(
    Names, FieldEdgeTest,
    ::testing::Values(
        FieldEdgeCase{"fullNameThenLonger", "floorplan_building_north_A.dxf",
                      "floorplan_building_north_A.dxf.bak", "floorplan_building_north_A.dxf",
                      "floorplan_building_north_A.dx~", 2},
        FieldEdgeCase{"longerThenFullName", "floorplan_building_north_A.dxf.bak",
                      "floorplan_building_north_A.dxf", "floorplan_building_north_A.dx~",
                      "floorplan_building_north_A.dxf", 3},
        FieldEdgeCase{"fullNameEndingInTheMark", "floorplan_building_north_A.dx~",
                      "floorplan_building_north_A.dx~~", "floorplan_building_north_A.dx~",
                      "floorplan_building_north_A.dx~", 0}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A record that an older run wrote for a long name holds its first 30
// characters without the mark: it still opens under them.
TEST_F(DrawingFilesTest, ARecordOfALongNameWithoutTheMarkStillOpens) {
    putFile(job / "DIRECT.DAT",
            headerLine("2") +
                directoryLine("floorplan_building_north_A.dxf.bak", "21-12-26", "PART 1", "200"));
    // The size agrees with the record, so this is a complete drawing: 200 bytes are 10 rows, and
    // the entity count is 10.
    putFile(job / "2.DRW", std::string(200, '\x22'));
    openDrawing(session, 2);
    EXPECT_EQ(common.drawingName, "floorplan_building_north_A.dxf");
    EXPECT_EQ(common.entityCount, 10);
}

// A run cut off: its journal holds every record written, so a record torn by
// the cut is whole again; a freed record's drawing file goes; a last line cut
// short is passed over.
TEST_F(DrawingFilesTest, ACutOffRunsJournalFinishesItsDirectory) {
    std::string journal;
    // The callback gets each step without its line end and adds one, so the string reads like the
    // journal a run leaves behind.
    DrawingDirectory noted(session, [&journal](const text& line) { journal += line + "\n"; });
    makeDrawing(20);
    SaveDrawing(session, noted, "PLAN.DXF", "PART 1");
    makeDrawing(12, 1);
    SaveDrawing(session, noted, "PLAN.DXF", "PART 2");
    // Read without a commit: the test needs the records to be on disc as soon as each SaveDrawing
    // is done.
    const std::string whole = directory();
    EXPECT_NE(journal.find("RECORD 3 "), std::string::npos);

    std::string torn = whole;
    // Record 3 starts at byte 156. From its byte 40 to its end, most of the title, the size and
    // the flag are overwritten, as if only the first part had reached the disc.
    torn.replace(2 * 78 + 40, 38, std::string(38, 'X'));
    putFile(job / "DIRECT.DAT", torn);
    putFile(job / "4.DRW", "a drawing file left without its record");
    // All 78 bytes are there in hexadecimal, but the line end is lacking, and that alone marks the
    // line as cut. Were it carried out, record 2 would become 78 letters Z and the comparison with
    // the whole directory would fail.
    std::string cutShort = "RECORD 2 ";
    for (int i = 0; i < 78; ++i) {
        cutShort += "5A";
    }
    // The lines go in the order a run would have noted them, the torn one last, because a cut can
    // only shorten the end of the journal.
    FinishCutOffSaves(session, journal + "FREE 4\n" + cutShort);
    EXPECT_EQ(directory(), whole);
    EXPECT_FALSE(fs::exists(job / "4.DRW"));
    EXPECT_TRUE(fs::exists(job / "2.DRW"));
    EXPECT_TRUE(fs::exists(job / "3.DRW"));
}

// Cut off between a new record beyond the header's count and the count raised
// to take it in, with a journal of an earlier version, which noted no steps of
// a drawing's save of its own: the record is blanked again with its drawing
// file gone, so no record beyond the count names a drawing.
TEST_F(DrawingFilesTest, ARecordWrittenBeforeTheCountTookItInIsBlankedAgain) {
    std::string journal;
    DrawingDirectory noted(session, [&journal](const text& line) {
        // Leaves out the three kinds of line that tell the steps of a drawing's save and keeps the
        // others, the RECORD lines among them.
        if (line.rfind("SAVING ", 0) != 0 && line.rfind("SAVE ", 0) != 0 &&
            line.rfind("SAVED ", 0) != 0) {
            journal += line + "\n";
        }
    });
    makeDrawing(20);
    SaveDrawing(session, noted, "PLAN.DXF", "PART 1");
    const std::string countOfOne = directoryRecord(1);
    makeDrawing(12, 1);
    SaveDrawing(session, noted, "PLAN.DXF", "PART 2");
    std::string cut = directory();
    // Only the header goes back to a count of 2. Record 3 stays in the file, beyond the count, as
    // it would after a cut between the two writes.
    cut.replace(0, 78, countOfOne);
    putFile(job / "DIRECT.DAT", cut);

    // The last RECORD 1 line is the header raised to 3. Cutting the journal just before it leaves
    // the new record noted but not the count that takes it in.
    FinishCutOffSaves(session, journal.substr(0, journal.rfind("RECORD 1 ")));
    EXPECT_EQ(directoryRecord(1), countOfOne);
    EXPECT_EQ(directoryRecord(3), std::string(78, ' '));
    EXPECT_FALSE(fs::exists(job / "3.DRW"));
    EXPECT_TRUE(fs::exists(job / "2.DRW"));
}

// The same cut with the journal of this version: the save had its drawing
// file whole aside, so it is carried to its end and the count takes the
// record in.
TEST_F(DrawingFilesTest, ASaveCutOffBeforeTheCountTookItsRecordInIsFinished) {
    std::string journal;
    DrawingDirectory noted(session, [&journal](const text& line) { journal += line + "\n"; });
    makeDrawing(20);
    SaveDrawing(session, noted, "PLAN.DXF", "PART 1");
    const std::string countOfOne = directoryRecord(1);
    makeDrawing(12, 1);
    SaveDrawing(session, noted, "PLAN.DXF", "PART 2");
    const std::string whole = directory();
    std::string cut = whole;
    cut.replace(0, 78, countOfOne);
    putFile(job / "DIRECT.DAT", cut);

    // The same place of the cut as above: the journal ends before the header with the raised count
    // was noted.
    FinishCutOffSaves(session, journal.substr(0, journal.rfind("RECORD 1 ")));
    EXPECT_EQ(directory(), whole);
    EXPECT_EQ(fileBytes(job / "3.DRW").size(), 240u);
}

// Lines that are no steps of a run (a lock file written by other hands) change
// nothing and stop nothing.
TEST_F(DrawingFilesTest, JournalLinesThatAreNoStepsArePassedOver) {
    makeDrawing(20);
    save("PLAN.DXF", "PART 1");
    const std::string before = directory();
    // The right length for a record of 78 bytes, so only the digits themselves can give the line
    // away.
    const std::string notHex(2 * 78, 'G');
    // The second line has valid digits but a record number that would put the write some 78 GB
    // into the file. The third number is too large for 32 bits, and the last line has no number at
    // all.
    const std::string strange[] = {"RECORD 2 " + notHex,
                                   "RECORD 1000000000 " + std::string(156, '2'), "FREE 99999999999",
                                   "SLOT x"};
    for (const std::string& line : strange) {
        SCOPED_TRACE(line);
        EXPECT_NO_THROW(FinishCutOffSaves(session, line + "\n"));
        EXPECT_EQ(directory(), before);
        EXPECT_TRUE(fs::exists(job / "2.DRW"));
    }
}

// One existing directory with the record that matches, if there is one, and the record the save
// must then take.
struct SlotCase {
    const char* name;
    long matchingRecord; // 0: no record holds the drawing yet
    long expectedSlot;
};

class DirectorySlotTest : public DrawingFilesTest,
                          public ::testing::WithParamInterface<SlotCase> {};

// Builds a directory of records 2 to 7 with record 3 blank, saves one drawing and expects a change
// in the chosen record and nowhere else.
TEST_P(DirectorySlotTest, ReusesTheMatchingElseTheFirstFreeRecord) {
    std::string dir = headerLine("7");
    for (long record = 2; record <= 7; ++record) {
        if (record == 3) {
            dir += std::string(78, ' ');
        } else if (record == GetParam().matchingRecord) {
            dir += directoryLine("NEW.DXF", "01-01-25", "PART 1", "200");
        } else {
            dir += directoryLine("OLD" + std::to_string(record), "01-01-25", "PART 1", "200");
        }
    }
    putFile(job / "DIRECT.DAT", dir);
    makeDrawing(10);
    save("NEW.DXF", "PART 1");

    const long slot = GetParam().expectedSlot;
    std::string expected = dir;
    // The slot lies within the header's count of 7, so the header needs no change, and the
    // expected file is the old one with 78 bytes replaced.
    expected.replace(static_cast<std::size_t>(slot - 1) * 78, 78,
                     directoryLine("NEW.DXF", "21-12-26", "PART 1", "200"));
    EXPECT_EQ(directory(), expected) << "every other record, the header too, stays as it was";
    EXPECT_TRUE(fs::exists(job / (std::to_string(slot) + ".DRW")));
    EXPECT_EQ(promptsShown(),
              std::vector<std::string>{quotedText(
                  padded("Saving drawing - NEW.DXF  File no.  " + std::to_string(slot), 80))});
}

// In the second case the blank record 3 comes before the match at 6. The search must reach the end
// before it settles for a blank one, or the drawing would stand in the directory twice.
INSTANTIATE_TEST_SUITE_P(Directories, DirectorySlotTest,
                         ::testing::Values(SlotCase{"blankRecordIsReused", 0, 3},
                                           SlotCase{"matchBeyondTheBlankWins", 6, 6}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Without a readable number the directory counts as empty, yet the new drawing must go to record 2
// and not over the header. In the header only the eight columns of the number change; the letters
// around them are kept.
TEST_F(DrawingFilesTest, AHeaderWithoutANumberStillKeepsRecordOne) {
    putFile(job / "DIRECT.DAT", std::string(68, 'H') + "none    " + "HH");
    makeDrawing(10);
    save("PLAN.DXF", "PART 1");
    EXPECT_EQ(directoryRecord(1), std::string(68, 'H') + "2       " + "HH");
    EXPECT_EQ(directoryRecord(2), directoryLine("PLAN.DXF", "21-12-26", "PART 1", "200"));
}

struct MissingFolderCase {
    const char* name;
    const char* userDir;
    const char* jobDir;
};

class MissingFolderTest : public DrawingFilesTest,
                          public ::testing::WithParamInterface<MissingFolderCase> {};

// Saves once into the good folder first, so there are files that the failing save could damage.
// The last check makes sure that the missing folder was not made on the way.
TEST_P(MissingFolderTest, FailsWithPathNotFoundAndKeepsEarlierFiles) {
    makeDrawing(20);
    save("PLAN.DXF", "PART 1");
    const std::string directoryBefore = directory();
    const std::string drawingBefore = fileBytes(job / "2.DRW");

    common.userDir = GetParam().userDir;
    common.jobDir = GetParam().jobDir;
    EXPECT_EQ(failureOf([&] { save("PLAN.DXF", "PART 2"); }), failure::pathNotFound);
    EXPECT_EQ(directory(), directoryBefore);
    EXPECT_EQ(fileBytes(job / "2.DRW"), drawingBefore);
    EXPECT_FALSE(
        fs::exists(temp.root / "C" / "QUELMAR" / "USERS" / GetParam().userDir / GetParam().jobDir));
}

INSTANTIATE_TEST_SUITE_P(Folders, MissingFolderTest,
                         ::testing::Values(MissingFolderCase{"jobFolder", "USER1", "NOJOB"},
                                           MissingFolderCase{"usersFolder", "NOUSER", "JOB1"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(DrawingFilesTest, AFullDiscKeepsTheOldDrawingAndItsRecord) {
    makeDrawing(20);
    save("PLAN.DXF", "PART 1");
    const std::string directoryBefore = directory();
    const std::string drawingBefore = fileBytes(job / "2.DRW");

    // 40 rows make 800 bytes, above the limit of 500 set below, while the directory of 156 bytes
    // stays under it. It is thus the drawing file that runs into the full disc.
    makeDrawing(40, 3);
    // The first save moved the marker, so it is set back to a value that would show any change
    // made by the failing save.
    common.importMarker = 0;
    {
        // Writes past a few hundred bytes fail as on a full disc.
        const testing_support::FileSizeLimit full(500);
        // The limit lasts for this block only, and the checks after it run with normal file sizes.
        EXPECT_EQ(failureOf([&] { save("PLAN.DXF", "PART 1"); }), failure::discFull);
    }
    EXPECT_EQ(fileBytes(job / "2.DRW"), drawingBefore);
    EXPECT_EQ(directory(), directoryBefore) << "no record may describe the drawing not written";
    EXPECT_EQ(common.importMarker, 0);
    EXPECT_TRUE(testing_support::temporaryFilesIn(job).empty());
}

// Symbol files ------------------------------------------------------------

TEST_F(DrawingFilesTest, ABlockOfFourRowsMakesThirteenRecords) {
    makeDrawing(24);
    common.symbolName = "$1";
    writeSymbol(20, 1.0f, 3.0f);

    // The reals are in the format of the drawing rows, with the sign in the top bit of the third
    // byte. So 13 is 0x50 with exponent 0x84, and -9 has 0x90 under the same exponent, its top bit
    // now being the sign.
    const std::string symbol = fileBytes(segments / "$1.SEG");
    ASSERT_EQ(symbol.size(), 13 * 20u);
    // bx = 1, by = 3, bx - 10 = -9, by + 10 = 13, N = 13.
    EXPECT_EQ(recordOf(symbol, 1, 20),
              bytesOf({0x00, 0x00, 0x00, 0x81, 0x00, 0x00, 0x40, 0x82, 0x00, 0x00,
                       0x90, 0x84, 0x00, 0x00, 0x50, 0x84, 0x00, 0x00, 0x50, 0x84}));
    // by - 10 = -7, by + 10 = 13, N, N, N.
    EXPECT_EQ(recordOf(symbol, 2, 20),
              bytesOf({0x00, 0x00, 0xE0, 0x83, 0x00, 0x00, 0x50, 0x84, 0x00, 0x00,
                       0x50, 0x84, 0x00, 0x00, 0x50, 0x84, 0x00, 0x00, 0x50, 0x84}));
    EXPECT_EQ(symbol.substr(40, 7 * 20), std::string(140, '\0'));
    // The rows start at record 10, after nine records of 20 bytes.
    EXPECT_EQ(symbol.substr(9 * 20), rowsOnDisc(common.entities, 20, 23));
}

TEST_F(DrawingFilesTest, ALongerSymbolFileIsWrittenOverAndNotShortened) {
    // Twenty records of one repeated byte, so what the write leaves alone is easy to tell from
    // what it covers.
    const std::string old(20 * 20, '\xAB');
    putFile(segments / "$2.SEG", old);
    makeDrawing(15);
    common.symbolName = "$2";
    writeSymbol(11, 100.0f, 50.0f);

    const std::string symbol = fileBytes(segments / "$2.SEG");
    ASSERT_EQ(symbol.size(), old.size());
    // Record and column both count from 1. The casts are needed because char may be signed, and a
    // byte such as 0x84 would then be negative and not fit the cell's braces.
    const auto realAt = [&](long record, int column) {
        const std::size_t at = static_cast<std::size_t>((record - 1) * 20 + (column - 1) * 4);
        return mbfToFloat(Cell{
            static_cast<std::uint8_t>(symbol[at]), static_cast<std::uint8_t>(symbol[at + 1]),
            static_cast<std::uint8_t>(symbol[at + 2]), static_cast<std::uint8_t>(symbol[at + 3])});
    };
    // Four rows, so N = 13.
    const float expected[2][5] = {{100, 50, 90, 60, 13}, {40, 60, 13, 13, 13}};
    // With a base of (100, 50) the first record holds the base, 100 - 10 and 50 + 10, and the
    // second starts with 50 - 10 and 50 + 10. The places left over hold the record count.
    for (int record = 1; record <= 2; ++record) {
        for (int column = 1; column <= 5; ++column) {
            EXPECT_EQ(realAt(record, column), expected[record - 1][column - 1])
                << "record " << record << " value " << column;
        }
    }
    EXPECT_EQ(symbol.substr(2 * 20, 7 * 20), std::string(140, '\0'));
    EXPECT_EQ(symbol.substr(9 * 20, 4 * 20), rowsOnDisc(common.entities, 11, 14));
    // Records 14 to 20 lie beyond the 13 of this symbol and must still hold the old bytes.
    EXPECT_EQ(symbol.substr(13 * 20), old.substr(13 * 20));
}

// Leading zeros are read but not written: $0009 gives 9, while the name made from 9 would be $9.
// Five digits, a sign, a letter, a trailing blank or a lacking dollar give no number.
TEST(SymbolNames, AreADollarAndOneToFourDigits) {
    EXPECT_EQ(symbolNameOf(7), "$7");
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"$1", 1},           {"$0009", 9},         {"$999", 999},         {"$12345", std::nullopt},
        {"$", std::nullopt}, {"$A", std::nullopt}, {"$-1", std::nullopt}, {"$1 ", std::nullopt},
        {"12", std::nullopt}};
    for (const auto& [name, number] : cases) {
        EXPECT_EQ(symbolNumberOf(name), number) << name;
    }
}

// The folder is listed once: a file found there in another spelling, and one
// written earlier through the same listing, are written over in place, their
// records beyond the symbol's kept.
TEST_F(DrawingFilesTest, OneListingOfTheSymbolFolderFindsEveryFileItWritesOver) {
    const std::string old(20 * 20, '\xAB');
    putFile(segments / "$2.seg", old);
    // One object serves all three writes. It must find the file that was there before it and also
    // take in $3.SEG, which the second write creates.
    SymbolFiles files(session);
    makeDrawing(15);
    // Rows 11 to 14 make a symbol of 13 records, rows 13 and 14 one of 11. The second write of $3
    // is therefore shorter than the file it meets.
    const std::pair<text, int16> writes[] = {{"$2", 11}, {"$3", 11}, {"$3", 13}};
    for (const auto& [name, firstRow] : writes) {
        common.symbolName = name;
        WriteSymbolFile(session, files, firstRow, 0.0f, 0.0f);
    }

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(segments)) {
        names.push_back(entry.path().filename().string());
    }
    // The order in which a folder is listed is not specified, so the names are sorted before the
    // comparison.
    std::sort(names.begin(), names.end());
    // The file found keeps its lower-case ending and gets no twin in capitals beside it; a new
    // file is made with the ending in capitals.
    EXPECT_EQ(names, (std::vector<std::string>{"$2.seg", "$3.SEG"}));
    const std::string second = fileBytes(segments / "$2.seg");
    ASSERT_EQ(second.size(), old.size());
    EXPECT_EQ(second.substr(9 * 20, 4 * 20), rowsOnDisc(common.entities, 11, 14));
    EXPECT_EQ(second.substr(13 * 20), old.substr(13 * 20));
    // The second symbol $3 has two rows, the first four.
    EXPECT_EQ(fileBytes(segments / "$3.SEG").size(), 13 * 20u);
}

TEST_F(DrawingFilesTest, AMissingSegmentsFolderFailsAndKeepsEarlierSymbols) {
    makeDrawing(14);
    common.symbolName = "$1";
    writeSymbol(10, 0.0f, 0.0f);
    const std::string before = fileBytes(segments / "$1.SEG");

    // Drive D would be the folder D under the temporary root, which the fixture does not make. The
    // write must fail without making it and without falling back to C.
    common.segmentsRoot = "D:";
    EXPECT_EQ(failureOf([&] { writeSymbol(10, 5.0f, 5.0f); }), failure::pathNotFound);
    EXPECT_EQ(fileBytes(segments / "$1.SEG"), before);
    EXPECT_FALSE(fs::exists(temp.root / "D"));
}

// Opening -------------------------------------------------------------------

TEST_F(DrawingFilesTest, WritingAndOpeningGiveTheSameTableByteForByte) {
    makeDrawing(40);
    save("PLAN.DXF", "PART 1");
    // A copy is needed because the next lines overwrite the table that the opened drawing is
    // compared with.
    const EntityTable saved = common.entities;

    // Fills more rows than the saved drawing has. Rows 41 to 100 would keep this content if
    // opening only copied the file over the table.
    fillRows(1, 100, 7);
    common.entityCount = 100;
    common.drawingName = "OTHER";
    common.drawingTitle = "OTHER TITLE";
    openDrawing(session, 2);

    for (int row = 1; row <= common.entities.rows(); ++row) {
        // Row 40 is the cleared row that was saved as the end of the drawing, so it is compared
        // with the file's rows.
        if (row <= 40) {
            ASSERT_EQ(common.entities.rowBytes(row), saved.rowBytes(row)) << "row " << row;
        } else {
            ASSERT_TRUE(common.entities.isCleared(row)) << "row " << row;
        }
    }
    EXPECT_EQ(common.entityCount, 40);
    EXPECT_EQ(common.freeEntities, 6945 - 40);
    EXPECT_EQ(common.drawingName, "PLAN.DXF");
    EXPECT_EQ(common.drawingTitle, "PART 1");
}

TEST_F(DrawingFilesTest, OpensADrawingThatFillsTheTable) {
    // 6945 rows of 20 bytes are 138900, the most a drawing can take. The row after them must exist
    // in the table and stay cleared.
    putFile(job / "DIRECT.DAT",
            headerLine("2") + directoryLine("FULL.DXF", "21-12-26", "PART 1", "138900"));
    putFile(job / "2.DRW", std::string(6945 * 20, '\x11'));
    openDrawing(session, 2);
    EXPECT_EQ(common.entityCount, 6945);
    EXPECT_EQ(common.freeEntities, 0);
    EXPECT_EQ(common.entities.rowBytes(6945)[4], (Cell{0x11, 0x11, 0x11, 0x11}));
    EXPECT_TRUE(common.entities.isCleared(6946));
}

// One way in which opening must be refused, with the failure it has to give.
struct RefusedCase {
    const char* name;
    int16 record;
    long drawingBytes; // of 4.DRW; -1: no such file
    int16 failure;
};

class RefusedDrawingTest : public DrawingFilesTest,
                           public ::testing::WithParamInterface<RefusedCase> {};

// Starts with a drawing in the table, tries to open the refused one and compares each row of the
// table, the entity count and the name with what was there before.
TEST_P(RefusedDrawingTest, LeavesTheTableAsItWas) {
    putFile(job / "DIRECT.DAT",
            headerLine("4") + directoryLine("GOOD.DXF", "21-12-26", "PART 1", "200") +
                std::string(78, ' ') + directoryLine("BAD.DXF", "21-12-26", "PART 2", "200"));
    putFile(job / "2.DRW", std::string(200, '\x22'));
    // Record 3 is blank although this file exists and would open by itself, so the refusal of a
    // free record has to come from the directory.
    putFile(job / "3.DRW", std::string(200, '\x33'));
    if (GetParam().drawingBytes >= 0) {
        putFile(job / "4.DRW",
                std::string(static_cast<std::size_t>(GetParam().drawingBytes), '\x44'));
    }
    makeDrawing(30);
    common.drawingName = "CURRENT";
    const EntityTable before = common.entities;

    EXPECT_EQ(failureOf([&] { openDrawing(session, GetParam().record); }), GetParam().failure);
    for (int row = 1; row <= common.entities.rows(); ++row) {
        ASSERT_EQ(common.entities.rowBytes(row), before.rowBytes(row)) << "row " << row;
    }
    EXPECT_EQ(common.entityCount, 30);
    EXPECT_EQ(common.drawingName, "CURRENT");
}

// The header counts 4, so record 5 is past the end. 210 bytes are ten and a half rows, 180 are
// nine, and 6946 rows are one more than the largest drawing that opens.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedDrawingTest,
    ::testing::Values(RefusedCase{"headerRecord", 1, 200, failure::fileNotFound},
                      RefusedCase{"recordBeyondTheDirectory", 5, 200, failure::fileNotFound},
                      RefusedCase{"freeRecord", 3, 200, failure::fileNotFound},
                      RefusedCase{"missingDrawingFile", 4, -1, failure::fileNotFound},
                      RefusedCase{"partOfARow", 4, 210, failure::fileNotFound},
                      RefusedCase{"fewerThanTenRows", 4, 180, failure::fileNotFound},
                      RefusedCase{"moreRowsThanTheTableTakes", 4, 6946 * 20,
                                  failure::drawingTooBig}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The job folder exists at first and only DIRECT.DAT is lacking; with the folder itself gone the
// failure is another one, so the two cases can be told apart.
TEST_F(DrawingFilesTest, OpeningWithoutADirectoryOrJobFolderFails) {
    EXPECT_EQ(failureOf([&] { openDrawing(session, 2); }), failure::fileNotFound);
    common.jobDir = "NOJOB";
    EXPECT_EQ(failureOf([&] { openDrawing(session, 2); }), failure::pathNotFound);
}

// Where the job's files are read, a FIFO (whose open would wait for a writer)
// or a link to a device without end: the read is refused at once as a device
// fault, and reads nothing. Saving writes its drawing file in place of one.
// The alarm ends a test that hangs, the limit one that reads without end.
struct SpecialFileCase {
    const char* name;
    const char* file;
    bool fifo;         // else a link to /dev/zero
    int16 saveFailure; // 0: the save writes its drawing
};

class SpecialJobFileTest : public DrawingFilesTest,
                           public ::testing::WithParamInterface<SpecialFileCase> {};

// Replaces one of the two files of a sound job by the special file, then tries to open, to list
// and to save, each as far as it touches that file.
TEST_P(SpecialJobFileTest, IsRefusedAtOnceAsADeviceFault) {
    putFile(job / "DIRECT.DAT",
            headerLine("2") + directoryLine("PLAN.DXF", "21-12-26", "PART 1", "200"));
    putFile(job / "2.DRW", std::string(200, '\x22'));
    const fs::path special = job / GetParam().file;
    // The ordinary file has to go first, because neither a FIFO nor a link can be made under a
    // name in use.
    fs::remove(special);
    if (GetParam().fifo) {
        ASSERT_EQ(::mkfifo(special.c_str(), 0600), 0);
    } else {
        fs::create_symlink("/dev/zero", special);
    }
    makeDrawing(30);
    const EntityTable before = common.entities;
    // 256 MiB: a read of the endless device then fails in this process before it can use up the
    // machine's memory.
    const testing_support::MemoryLimit bounded(std::size_t{256} << 20);
    ::alarm(20);
    EXPECT_EQ(failureOf([&] { openDrawing(session, 2); }), failure::deviceFault);
    if (GetParam().saveFailure != 0) {
        // Listing and saving both need the directory, so they fail when it is the special file.
        // When it is the drawing file, only opening reads it.
        EXPECT_EQ(failureOf([&] { listDrawings(session); }), failure::deviceFault);
        EXPECT_EQ(failureOf([&] { save("PLAN.DXF", "PART 1"); }), GetParam().saveFailure);
    } else {
        save("PLAN.DXF", "PART 1");
        // The save finds its name and title in record 2 and writes 2.DRW. Reading back ordinary
        // bytes shows that the FIFO or link has been replaced and not written through.
        EXPECT_EQ(fileBytes(job / "2.DRW"), rowsOnDisc(common.entities, 1, 30));
    }
    ::alarm(0);
    EXPECT_EQ(common.entityCount, 30);
    for (int row = 1; row <= 30; ++row) {
        ASSERT_EQ(common.entities.rowBytes(row), before.rowBytes(row)) << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, SpecialJobFileTest,
    ::testing::Values(SpecialFileCase{"directoryFifo", "DIRECT.DAT", true, failure::deviceFault},
                      SpecialFileCase{"directoryDevice", "DIRECT.DAT", false, failure::deviceFault},
                      SpecialFileCase{"drawingFifo", "2.DRW", true, 0},
                      SpecialFileCase{"drawingDevice", "2.DRW", false, 0}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A directory that holds far more than its header counts (a sparse file of
// zeros, here): the reader takes the records counted, not the file's size.
TEST_F(DrawingFilesTest, TheDirectoryIsReadAsFarAsItsHeaderCounts) {
    putFile(job / "DIRECT.DAT", headerLine("3") +
                                    directoryLine("PLAN.DXF", "21-12-26", "PART 1", "200") +
                                    directoryLine("PLAN.DXF", "21-12-26", "PART 2", "200"));
    const std::uintmax_t sparseBytes = std::uintmax_t{64} << 20;
    // Enlarging fills the file with zero bytes, so what follows record 3 is neither blank records
    // nor drawings. Only the header's count tells where the directory ends.
    fs::resize_file(job / "DIRECT.DAT", sparseBytes);

    const std::vector<DrawingRecord> listed = listDrawings(session);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1].title, "PART 2");
    // The count of 3 gives 234 bytes, however large the file is.
    EXPECT_EQ(directoryFile(session, RecordFile::Opening::existing).byteCount(),
              3 * directory::recordLength);

    makeDrawing(10);
    save("OTHER.DXF", "PART 1");
    // The new drawing goes right behind the counted records, over zeros, and the header is raised
    // from 3 to 4 to take it in.
    EXPECT_EQ(directoryRecord(4), directoryLine("OTHER.DXF", "21-12-26", "PART 1", "200"));
    EXPECT_EQ(directoryRecord(1), headerLine("4"));
    EXPECT_EQ(fs::file_size(job / "DIRECT.DAT"), sparseBytes) << "the rest of the file stays";
}

// A drawing file shorter than its record says: the entities that came whole
// open, an entity cut in its rows does not, and the user is told. A file cut
// within its header rows opens nothing.
struct CutDrawingCase {
    const char* name;
    std::size_t fileBytes; // of the drawing's 2000 bytes (100 rows)
    int16 entityCount;     // 0: nothing opens
};

class CutDrawingTest : public DrawingFilesTest,
                       public ::testing::WithParamInterface<CutDrawingCase> {};

// Saves a drawing of 100 rows, shortens its file behind the directory's back and opens it over
// another drawing. Either the whole entities come in with a message, or nothing changes at all.
TEST_P(CutDrawingTest, OpensWhatCameWholeAndSaysSo) {
    makeDrawing(100);
    // Lines of one row each, and a text of three rows at rows 48 to 50.
    const auto firstWord = [](int kind, std::uint8_t rows) {
        // The opening finds the end of an entity by the number of rows in its first word, so the
        // arbitrary words of fillRows would not do here.
        return Cell{static_cast<std::uint8_t>(kind * 15 + 1), 16, rows, rows};
    };
    for (int row = firstDrawingRow; row < 100; ++row) {
        common.entities.setWord(row, 1, firstWord(entityClass::line, 1));
    }
    // Rows 49 and 50 keep the words of single lines, although they belong to this text. They are
    // never looked at as entities as long as the walk goes by the row count.
    common.entities.setWord(48, 1, firstWord(entityClass::text, 3));
    save("PLAN.DXF", "PART 1");
    const EntityTable saved = common.entities;
    // The record still says 2000 bytes; the difference between the two sizes is what shows that
    // the file is incomplete.
    fs::resize_file(job / "2.DRW", GetParam().fileBytes);
    engine.calls.clear();
    // Puts a different drawing in the table, so that rows left over from the saved one cannot pass
    // for rows that were read.
    makeDrawing(30, 5);
    const EntityTable before = common.entities;

    const int16 count = GetParam().entityCount;
    if (count == 0) {
        EXPECT_EQ(failureOf([&] { openDrawing(session, 2); }), failure::fileNotFound);
        EXPECT_EQ(common.entityCount, 30);
        for (int row = 1; row <= 30; ++row) {
            ASSERT_EQ(common.entities.rowBytes(row), before.rowBytes(row)) << "row " << row;
        }
        return;
    }
    openDrawing(session, 2);
    EXPECT_EQ(common.entityCount, count);
    // The count is the first free row, so the rows before it must equal those saved, and the loop
    // after this one expects cleared rows from the count on.
    for (int row = 1; row < count; ++row) {
        ASSERT_EQ(common.entities.rowBytes(row), saved.rowBytes(row)) << "row " << row;
    }
    for (int row = count; row <= common.entities.rows(); ++row) {
        ASSERT_TRUE(common.entities.isCleared(row)) << "row " << row;
    }
    const bool told = std::any_of(engine.calls.begin(), engine.calls.end(), [&](const auto& call) {
        return call.function == EngineFunction::showMessage &&
               call.args[0].find("The drawing is incomplete: its file holds " +
                                 std::to_string(GetParam().fileBytes) + " of its 2000 bytes.") !=
                   std::string::npos;
    });
    EXPECT_TRUE(told);
}

// 907 bytes hold 45 whole rows, so row 46 becomes the free one. 980 bytes end after row 49, inside
// the text of rows 48 to 50, and the text is dropped whole. 1000 bytes just include its last row.
// 163 bytes end in row 9, before the header rows are complete.
INSTANTIATE_TEST_SUITE_P(Cuts, CutDrawingTest,
                         ::testing::Values(CutDrawingCase{"withinARow", 45 * 20 + 7, 46},
                                           CutDrawingCase{"withinAnEntitysRows", 49 * 20, 48},
                                           CutDrawingCase{"atAnEntitysEnd", 50 * 20, 51},
                                           CutDrawingCase{"withinTheHeader", 8 * 20 + 3, 0}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(DrawingFilesTest, AWholeDrawingFileOpensWithoutAWord) {
    makeDrawing(100);
    save("PLAN.DXF", "PART 1");
    // Saving shows a prompt of its own; clearing the calls leaves only those made by opening.
    engine.calls.clear();
    openDrawing(session, 2);
    // The file has the 2000 bytes its record states, so the 100 rows are taken as they are, even
    // with the arbitrary first words of fillRows.
    EXPECT_EQ(common.entityCount, 100);
    EXPECT_TRUE(std::none_of(engine.calls.begin(), engine.calls.end(), [](const auto& call) {
        return call.function == EngineFunction::showMessage;
    }));
}

} // namespace
} // namespace quelmar
