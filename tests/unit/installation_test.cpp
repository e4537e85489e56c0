// The first start of an installation: the folders that the programs write into
// are there before any program runs.

#include "platform/host/installation.h"

#include "runtime/dos_paths.h"
#include "state/point.h"

#include "tests/support/temp_root.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace quelmar {
namespace {

using testing_support::TempRoot;

// One set of directories and drives, with the DOS folders that must exist after the first start.
// An empty change keeps the values of a new installation.
struct InstallationCase {
    const char* name;
    std::function<void(CommonBlock&)> change;
    std::vector<const char*> folders;
};

// The test library finds this by the type of its argument, so it has to stay in the namespace of
// InstallationCase.
void PrintTo(const InstallationCase& tested, std::ostream* out) {
    *out << tested.name;
}

class FirstStart : public testing::TestWithParam<InstallationCase> {};

TEST_P(FirstStart, MakesEveryFolderThatTheProgramsWriteInto) {
    TempRoot temp;
    CommonBlock c = newInstallationBlock();
    // Calling an empty std::function throws, and the first case has none.
    if (GetParam().change) {
        GetParam().change(c);
    }
    // The result tells whether an installation was made now, so the same call gives true first and
    // false on the second start.
    EXPECT_TRUE(prepareInstallation(temp.root, c)) << "a new installation is made";
    for (const char* folder : GetParam().folders) {
        // mapDosPath puts the DOS drives below the temporary root, so the D: and E: of the second
        // case need no real drives.
        EXPECT_TRUE(std::filesystem::is_directory(mapDosPath(temp.root, folder))) << folder;
    }
    EXPECT_FALSE(prepareInstallation(temp.root, c)) << "the second start finds the installation";
}

INSTANTIATE_TEST_SUITE_P(
    Folders, FirstStart,
    testing::Values(InstallationCase{"NewInstallation",
                                     {},
                                     {"C:\\QUELMAR", "C:\\QUELMAR\\USERS\\USER1\\JOB1",
                                      "C:\\QUELMAR\\SEGMENTS", "C:\\QUELMAR\\DXF"}},
                    InstallationCase{"OtherUserJobAndDrives",
                                     [](CommonBlock& c) {
                                         c.userDir = "USER7";
                                         c.jobDir = "HOUSES";
                                         // The two roots move apart from each other and from the
                                         // rest: users go to D: and segments to E:, while the DXF
                                         // folder stays on C:.
                                         c.usersRoot = "D:";
                                         c.segmentsRoot = "E:";
                                     },
                                     {"C:\\QUELMAR", "D:\\QUELMAR\\USERS\\USER7\\HOUSES",
                                      "E:\\QUELMAR\\SEGMENTS", "C:\\QUELMAR\\DXF"}}),
    [](const testing::TestParamInfo<InstallationCase>& tested) { return tested.param.name; });

TEST(FirstStart, AnInstallationWithoutItsJobFolderGetsItBack) {
    TempRoot temp;
    const CommonBlock c = newInstallationBlock();
    // The main folder alone is enough for the installation to count as present. The result is
    // therefore false, yet the missing job folder is still made.
    std::filesystem::create_directories(mapDosPath(temp.root, "C:\\QUELMAR"));
    EXPECT_FALSE(prepareInstallation(temp.root, c));
    EXPECT_TRUE(
        std::filesystem::is_directory(mapDosPath(temp.root, "C:\\QUELMAR\\USERS\\USER1\\JOB1")));
}

// With the margin of 25 the sheet must reach from at most 25 to at least 855 in x and 635 in y.
TEST(NewInstallation, TheSheetHoldsAnImportedDrawingWithAMarginWithinTheEngineRange) {
    const CommonBlock c = newInstallationBlock();
    // At its calculated scale the import puts a drawing from 50 to 830 mm in x
    // and from 50 to 610 mm in y.
    constexpr real32 margin = 25;
    EXPECT_LE(c.sheetMinX, 50 - margin);
    EXPECT_LE(c.sheetMinY, 50 - margin);
    EXPECT_GE(c.sheetMaxX, 830 + margin);
    EXPECT_GE(c.sheetMaxY, 610 + margin);
    for (const real32 edge : {c.sheetMinX, c.sheetMinY, c.sheetMaxX, c.sheetMaxY}) {
        // Both sides of each edge are tried, so that the margin outside the sheet can be expressed
        // in engine units too.
        EXPECT_TRUE(engineUnitsWithin(c, edge + margin)) << edge;
        EXPECT_TRUE(engineUnitsWithin(c, edge - margin)) << edge;
    }
    const EngineWindow whole = startWindow(c);
    EXPECT_EQ(whole.xMax, *engineUnitsWithin(c, c.sheetMaxX));
    EXPECT_EQ(whole.yMax, *engineUnitsWithin(c, c.sheetMaxY));
    EXPECT_EQ(c.cursorLimitX, c.sheetMaxX);
    // The cursor starts in the middle of the sheet's width.
    EXPECT_EQ(c.cursorX, (c.sheetMinX + c.sheetMaxX) / 2);
}

// In the first three cases the longer side times the last argument is 28160, 32000 and 35200, and
// the last of these is too large. A side of 0 is refused although its product is small.
TEST(NewInstallation, ASheetMustLieWithinTheEngineRange) {
    EXPECT_TRUE(sheetFits(880, 660, 32));
    EXPECT_TRUE(sheetFits(800, 570, 40));
    EXPECT_FALSE(sheetFits(880, 660, 40));
    EXPECT_FALSE(sheetFits(0, 660, 32));
}

} // namespace
} // namespace quelmar
