/*
 * Exercises the chooser's listing on a real folder tree, with no window or events. The fixture
 * builds the same tree before each test, and a test that needs more files, links or closed folders
 * sets them up before it makes its chooser. From there the tests move the chooser with goUp and
 * enter, and check the DOS folder and the entries it then holds. The selection and the first row
 * shown are checked as plain numbers against a given count of rows. The texts for sizes, dates and
 * read errors are tested beside it.
 */
#include "platform/window/file_chooser.h"

#include "tests/support/temp_root.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using testing_support::putFile;
using testing_support::TempRoot;

// Entries that are not files, the parent ".." among them, get a trailing backslash, so a folder
// shown as a file or the reverse fails the comparison.
std::vector<std::string> namesOf(const FileChooser& chooser) {
    std::vector<std::string> names;
    for (const ChooserEntry& e : chooser.entries()) {
        names.push_back(e.kind == ChooserEntry::Kind::file ? e.name : e.name + "\\");
    }
    return names;
}

// C:\QUELMAR\DXF with folders and files of mixed case, a file that is no
// DXF file, and things at the data root that no DOS path names.
class FileChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dxf / "old");
        fs::create_directories(dxf / "Bends");
        fs::create_directories(temp.root / "D");
        // Neither this folder nor settings.json is a drive letter, so both must be missing when
        // the root is listed.
        fs::create_directories(temp.root / "jobs");
        putFile(temp.root / "settings.json", "{}");
        putFile(dxf / "plan.dxf", "0\nEOF\n");
        putFile(dxf / "ANCHOR.DXF", "0\nEOF\n");
        putFile(dxf / "Mixed.Dxf", "0\nEOF\n");
        putFile(dxf / "notes.txt", "text");
        // Ends in the letters of the extension but has no dot: a filter that compared just the
        // last three characters would let it through.
        putFile(dxf / "dxf", "a name without its dot");
    }

    TempRoot temp;
    // Built from temp, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    fs::path dxf = temp.root / "C" / "QUELMAR" / "DXF";
};

TEST_F(FileChooserTest, ListsTheFoldersFirstThenTheFilesEachByNameWhateverTheirCase) {
    const FileChooser dxfOnly(temp.root, ChooserFilter::dxfFiles, "C:\\QUELMAR\\DXF");
    EXPECT_EQ(dxfOnly.dosFolder(), "C:\\QUELMAR\\DXF");
    EXPECT_EQ(namesOf(dxfOnly), (std::vector<std::string>{"..\\", "Bends\\", "old\\", "ANCHOR.DXF",
                                                          "Mixed.Dxf", "plan.dxf"}));
    const FileChooser every(temp.root, ChooserFilter::allFiles, "C:\\QUELMAR\\DXF");
    // The place of "dxf" proves that case is ignored. In plain byte order capitals come first, and
    // it would stand after Mixed.Dxf.
    EXPECT_EQ(namesOf(every),
              (std::vector<std::string>{"..\\", "Bends\\", "old\\", "ANCHOR.DXF", "dxf",
                                        "Mixed.Dxf", "notes.txt", "plan.dxf"}));
}

TEST_F(FileChooserTest, GivesTheSizeAndDateOfEachFile) {
    // Units go by 1000, not 1024: 12345 bytes are 12.345 kB, shown as 12.3 kB. The file has to be
    // written before its time is set, since writing changes the time.
    putFile(dxf / "plan.dxf", std::string(12345, 'x'));
    std::tm local{};
    local.tm_year = 2026 - 1900;
    // Months count from 0, so 2 is March.
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 14;
    local.tm_min = 7;
    // A negative value lets mktime work out whether summer time applies. The time is built as
    // local time, so the expected text holds in whichever zone the test runs.
    local.tm_isdst = -1;
    const auto written = std::chrono::file_clock::from_sys(
        std::chrono::system_clock::from_time_t(std::mktime(&local)));
    fs::last_write_time(dxf / "plan.dxf", written);
    const FileChooser chooser(temp.root, ChooserFilter::dxfFiles, "C:\\QUELMAR\\DXF");
    const ChooserEntry& plan = chooser.entries()[*chooser.indexOf("plan.dxf")];
    EXPECT_EQ(sizeText(plan.size), "12.3 kB");
    EXPECT_EQ(dateText(plan.written), "2026-03-05 14:07");
}

struct SizeCase {
    std::uintmax_t bytes;
    const char* shown;
};

class SizeTextTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeTextTest, ShowsBytesBelowAThousandAndTenthsOfTheLargestUnitAbove) {
    EXPECT_EQ(sizeText(GetParam().bytes), GetParam().shown);
}

// The cases sit on both sides of each turn: 999 and 1000 for the change to kB, 999949 (999.949,
// rounded down to 999.9 kB) and 999950 for the change to MB. The single byte has its own singular
// form.
INSTANTIATE_TEST_SUITE_P(Sizes, SizeTextTest,
                         ::testing::Values(SizeCase{0, "0 bytes"}, SizeCase{1, "1 byte"},
                                           SizeCase{999, "999 bytes"}, SizeCase{1000, "1.0 kB"},
                                           SizeCase{999949, "999.9 kB"},
                                           // Rounded up to 1000.0 kB, which is 1.0 MB.
                                           SizeCase{999950, "1.0 MB"}, SizeCase{4500000, "4.5 MB"},
                                           SizeCase{1200000000, "1.2 GB"}));

TEST_F(FileChooserTest, GoesUpToTheDataRootWhichListsOnlyTheDrivesAndGoesNoHigher) {
    FileChooser chooser(temp.root, ChooserFilter::allFiles, "C:\\QUELMAR\\DXF");
    std::vector<std::string> folders;
    // The loop ends by goUp returning false at the root, after three steps up: QUELMAR, the drive,
    // and the root, whose DOS name is empty.
    while (chooser.goUp()) {
        folders.push_back(chooser.dosFolder());
    }
    EXPECT_EQ(folders, (std::vector<std::string>{"C:\\QUELMAR", "C:\\", ""}));
    EXPECT_TRUE(chooser.atRoot());
    EXPECT_EQ(chooser.folderPath(), temp.root);
    // The root has no ".." entry, as there is nothing above it to go to.
    EXPECT_EQ(namesOf(chooser), (std::vector<std::string>{"C\\", "D\\"}));
    // Back on the folder it came up from.
    FileChooser fromDxf(temp.root, ChooserFilter::allFiles, "C:\\QUELMAR\\DXF");
    ASSERT_TRUE(fromDxf.goUp());
    EXPECT_EQ(fromDxf.entries()[*fromDxf.selected()].name, "DXF");
}

TEST_F(FileChooserTest, StartsInTheDeepestFolderOfTheStartThatExistsWhateverItsCase) {
    // Names are matched without regard to case but given back as they are spelt on disk: BENDS
    // becomes Bends.
    EXPECT_EQ(
        FileChooser(temp.root, ChooserFilter::allFiles, "c:\\quelmar\\dxf\\BENDS").dosFolder(),
        "C:\\QUELMAR\\DXF\\Bends");
    // The search stops at the first missing name. The DXF folder that does exist in QUELMAR is not
    // tried in place of GONE\DXF.
    EXPECT_EQ(FileChooser(temp.root, ChooserFilter::allFiles, "C:\\QUELMAR\\GONE\\DXF").dosFolder(),
              "C:\\QUELMAR");
    // With no folder for drive E, or with a start that tries to climb, the chooser begins at the
    // root.
    EXPECT_EQ(FileChooser(temp.root, ChooserFilter::allFiles, "E:\\QUELMAR").dosFolder(), "");
    EXPECT_EQ(FileChooser(temp.root, ChooserFilter::allFiles, "..\\..").dosFolder(), "");
}

TEST_F(FileChooserTest, EntersOnlyTheFoldersItListsAndNoLinkOutOfTheDataRoot) {
    const TempRoot outside;
    fs::create_symlink(outside.root, dxf / "elsewhere");
    FileChooser chooser(temp.root, ChooserFilter::allFiles, "C:\\QUELMAR\\DXF");
    EXPECT_FALSE(chooser.indexOf("elsewhere"));
    EXPECT_FALSE(chooser.enter("elsewhere"));
    EXPECT_FALSE(chooser.enter("plan.dxf"));
    // The parent is listed, yet enter refuses it by name; goUp is the way there.
    EXPECT_FALSE(chooser.enter(".."));
    EXPECT_EQ(chooser.dosFolder(), "C:\\QUELMAR\\DXF");
    // The case of the name does not matter here either, and the folder shown takes the spelling on
    // disk.
    ASSERT_TRUE(chooser.enter("OLD"));
    EXPECT_EQ(chooser.dosFolder(), "C:\\QUELMAR\\DXF\\old");
    EXPECT_EQ(namesOf(chooser), (std::vector<std::string>{"..\\"}));
}

TEST_F(FileChooserTest, AFolderThatCannotBeListedSaysWhyAndTheListingStays) {
    // Root passes over permission bits, so the folder would be listed and the test would fail for
    // no good reason.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "running as root, which reads any folder";
    }
    ::chmod((dxf / "old").c_str(), 0);
    FileChooser chooser(temp.root, ChooserFilter::allFiles, "C:\\QUELMAR\\DXF");
    const std::vector<std::string> before = namesOf(chooser);
    // The mode is put back straight after this call, before the checks, so that the folder can be
    // opened again whatever they find.
    EXPECT_FALSE(chooser.enter("old"));
    ::chmod((dxf / "old").c_str(), 0755);
    EXPECT_EQ(chooser.problem(), "Permission denied");
    EXPECT_EQ(chooser.dosFolder(), "C:\\QUELMAR\\DXF");
    EXPECT_EQ(namesOf(chooser), before);
}

TEST_F(FileChooserTest, ReadProblemGivesTheSystemsReason) {
    EXPECT_EQ(readProblem(dxf / "plan.dxf"), std::nullopt);
    EXPECT_EQ(readProblem(dxf / "missing.dxf"), "No such file or directory");
    // On POSIX systems a folder can be opened for reading and it is the read that fails, so a test
    // of the opening alone would miss this case.
    EXPECT_EQ(readProblem(dxf / "old"), "Is a directory");
    if (::geteuid() != 0) {
        ::chmod((dxf / "plan.dxf").c_str(), 0);
        EXPECT_EQ(readProblem(dxf / "plan.dxf"), "Permission denied");
    }
}

TEST_F(FileChooserTest, TheSelectionStaysInTheListingAndInView) {
    for (int i = 0; i < 20; ++i) {
        putFile(dxf / ("F" + std::to_string(100 + i) + ".DXF"), "");
    }
    FileChooser chooser(temp.root, ChooserFilter::dxfFiles, "C:\\QUELMAR\\DXF");
    const std::size_t last = chooser.entries().size() - 1; // 1 + 2 + 3 + 20 entries
    // The 26 entries are "..", two folders, the three DXF files of the fixture and the twenty made
    // here. The numbers below rest on this count.
    ASSERT_EQ(last, 25u);
    EXPECT_EQ(chooser.selected(), 0u);
    // Moves past either end stop at the first or last entry and do not wrap round.
    chooser.moveSelection(-3);
    EXPECT_EQ(chooser.selected(), 0u);
    chooser.moveSelection(100);
    EXPECT_EQ(chooser.selected(), last);
    chooser.keepSelectionShown(10);
    // Ten rows that end with entry 25 start at 26 - 10 = 16.
    EXPECT_EQ(chooser.top(), last + 1 - 10);
    chooser.moveSelection(-20);
    chooser.keepSelectionShown(10);
    // The selection went from 25 to 5, above the first row 16, so the listing moves up just far
    // enough to put it in the top row.
    EXPECT_EQ(chooser.top(), 5u);
    // Scrolling is held between 0 and 16, so the last page stays full.
    chooser.scroll(-100, 10);
    EXPECT_EQ(chooser.top(), 0u);
    chooser.scroll(100, 10);
    EXPECT_EQ(chooser.top(), last + 1 - 10);
}

} // namespace
} // namespace quelmar
