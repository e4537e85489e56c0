// Drive mapping: DOS paths name folders under the data root, and no path may
// climb out of it.

#include "runtime/dos_paths.h"
#include "runtime/failure.h"

#include "tests/support/temp_root.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quelmar {
namespace {

// Checks how DOS paths become host paths: first the rules on the text alone, against this fixed
// root, then the matching of typed names with names on disc in a temporary root, and last the test
// for a job's folder name. In these cases mapDosPath throws wherever staysInDataRoot says no,
// while mapTypedPath also lets through a path without a drive letter. The paths expected under
// /data keep the case as typed, which holds as long as the host has no entry there that differs
// from them only in case.
const std::filesystem::path root = "/data";

struct MappedCase {
    const char* dosPath;
    const char* expected;
};

class DrivePaths : public testing::TestWithParam<MappedCase> {};

// With a drive letter both mappings must agree, so a typed path gets no more freedom than a stored
// one.
TEST_P(DrivePaths, MapUnderTheDataRoot) {
    EXPECT_EQ(mapDosPath(root, GetParam().dosPath), std::filesystem::path(GetParam().expected));
    EXPECT_EQ(mapTypedPath(root, GetParam().dosPath), std::filesystem::path(GetParam().expected));
    EXPECT_TRUE(staysInDataRoot(GetParam().dosPath));
}

// The drive letter becomes a capital folder name, and either slash separates. In C:\A\..\B\.\F the
// ".." takes back A and the "." drops out, leaving C/B/F; climbing is allowed as long as it stays
// below the drive.
INSTANTIATE_TEST_SUITE_P(
    Mapping, DrivePaths,
    testing::Values(MappedCase{"C:\\QUELMAR\\SYSERR1.DAT", "/data/C/QUELMAR/SYSERR1.DAT"},
                    MappedCase{"c:/quelmar/user1.log", "/data/C/quelmar/user1.log"},
                    MappedCase{"C:\\A\\..\\B\\.\\F", "/data/C/B/F"}, MappedCase{"D:", "/data/D"}));

class TypedPaths : public testing::TestWithParam<MappedCase> {};

// Only a file the user types to be read may lie outside the data root.
TEST_P(TypedPaths, AreTheUsersOwnWithoutADriveLetter) {
    EXPECT_EQ(mapTypedPath(root, GetParam().dosPath), std::filesystem::path(GetParam().expected));
    // ADD_FAILURE runs only if the mapping returns; the number is checked too, so that a failure
    // of another kind does not pass for a refusal.
    try {
        mapDosPath(root, GetParam().dosPath);
        ADD_FAILURE() << GetParam().dosPath << " was mapped as a path of the data root";
    } catch (const RunFailure& f) {
        EXPECT_EQ(f.number, failure::pathNotFound);
    }
    EXPECT_FALSE(staysInDataRoot(GetParam().dosPath));
}

// A backslash becomes a slash even in a native path, a relative name stays relative rather than
// moving under the root, and an empty path stays empty.
INSTANTIATE_TEST_SUITE_P(Native, TypedPaths,
                         testing::Values(MappedCase{"/home/u/x.dxf", "/home/u/x.dxf"},
                                         MappedCase{"/home/u/dxf\\PLAN.DXF",
                                                    "/home/u/dxf/PLAN.DXF"},
                                         MappedCase{"plan.dxf", "plan.dxf"}, MappedCase{"", ""}));

TEST(DrivePaths, ClimbingOutOfTheDataRootOrAControlCharacterIsPathNotFound) {
    // The explicit length carries the string past the NUL; built from the literal alone it would
    // end at PLAN and be an ordinary path that maps.
    const std::string nul("C:\\DXF\\PLAN\0.DXF", 15);
    for (const std::string& path :
         {std::string("C:\\..\\X"), std::string("C:\\A\\..\\..\\X"), std::string("C:.."),
          std::string("C:/../../etc/passwd"), nul, std::string("C:\\PLAN\x01.DXF"),
          std::string("/home/u/PLAN\n.DXF"), std::string("C:\\PLAN\x7f.DXF")}) {
        // The typed mapping must refuse these as well: its freedom to leave the root covers
        // neither a climb from a drive nor a control character in a native path, such as the
        // newline after /home/u/PLAN.
        for (auto map : {&mapDosPath, &mapTypedPath}) {
            try {
                map(root, path);
                ADD_FAILURE() << path << " was mapped";
            } catch (const RunFailure& f) {
                EXPECT_EQ(f.number, failure::pathNotFound) << path;
            }
        }
        EXPECT_FALSE(staysInDataRoot(path));
    }
}

// Names on disc are found whatever the case in which they are typed.
struct CaseCase {
    const char* name;
    std::vector<const char*> onDisc; // files under the data root, folders made as needed
    const char* dosPath;
    const char* expected; // under the data root
};

// GoogleTest finds this by the argument's namespace; without it a failing case would be shown as
// the raw bytes of the struct.
void PrintTo(const CaseCase& tested, std::ostream* out) {
    *out << tested.name;
}

class NamesOnDisc : public testing::TestWithParam<CaseCase> {};

// Each case gets a temporary root of its own, so files of one case cannot be matched by another.
TEST_P(NamesOnDisc, MatchWithoutRegardToCase) {
    testing_support::TempRoot temp;
    for (const char* file : GetParam().onDisc) {
        const std::filesystem::path path = temp.root / file;
        std::filesystem::create_directories(path.parent_path());
        testing_support::putFile(path, "x");
    }
    EXPECT_EQ(mapDosPath(temp.root, GetParam().dosPath), temp.root / GetParam().expected);
}

// Several cases put names side by side that differ only in case, so they need a file system that
// keeps such names apart. Sorting is by character code, capitals first: of 12.drW, 12.dRW and
// 12.drw the first is 12.dRW, since R comes before r. For a new file the existing folders still
// take their case from the disc, and only the part not found stays as typed.
INSTANTIATE_TEST_SUITE_P(
    Cases, NamesOnDisc,
    testing::Values(CaseCase{"LowerCaseFindsUpperCaseFile",
                             {"C/QUELMAR/DXF/WRENCH.DXF"},
                             "C:\\QUELMAR\\DXF\\wrench.DXF",
                             "C/QUELMAR/DXF/WRENCH.DXF"},
                    CaseCase{"FoldersAndDriveToo",
                             {"C/QUELMAR/Dxf/Plan.dxf"},
                             "c:\\quelmar\\DXF\\PLAN.DXF",
                             "C/QUELMAR/Dxf/Plan.dxf"},
                    CaseCase{"ALowerCaseDriveFolder", {"c/LOG.TXT"}, "C:\\log.txt", "c/LOG.TXT"},
                    CaseCase{"TheExactNameWins",
                             {"C/A/WRENCH.DXF", "C/A/Wrench.dxf", "C/A/wrench.dxf"},
                             "C:\\A\\Wrench.dxf",
                             "C/A/Wrench.dxf"},
                    CaseCase{"ElseTheFirstInSortedOrder",
                             {"C/A/wrench.dxf", "C/A/Wrench.dxf", "C/A/WRENCH.dxf"},
                             "C:\\A\\WRENCH.DXF",
                             "C/A/WRENCH.dxf"},
                    CaseCase{"FewLettersFirstSorted",
                             {"C/J/12.drW", "C/J/12.dRW", "C/J/12.drw"},
                             "C:\\J\\12.DRW",
                             "C/J/12.dRW"},
                    CaseCase{"FewLettersCapitals", {"C/J/7.DRW"}, "C:\\j\\7.drw", "C/J/7.DRW"},
                    CaseCase{"ANewFileKeepsItsName",
                             {"C/QUELMAR/USERS/USER1/JOB1/2.DRW"},
                             "C:\\quelmar\\users\\user1\\job1\\3.drw",
                             "C/QUELMAR/USERS/USER1/JOB1/3.drw"},
                    CaseCase{"ANewFolderKeepsItsNameAndSoDoesAllBelowIt",
                             {"C/QUELMAR/x"},
                             "C:\\QUELMAR\\New\\Sub\\f.Dat",
                             "C/QUELMAR/New/Sub/f.Dat"},
                    CaseCase{"ANameOfOtherLengthIsNoMatch",
                             {"C/A/WRENCH.DXF1"},
                             "C:\\A\\wrench.dxf",
                             "C/A/wrench.dxf"}),
    [](const testing::TestParamInfo<CaseCase>& tested) { return tested.param.name; });

// A folder listed once names every file as looking each up on the disc
// would, and follows what its holder adds and removes.
TEST(FolderNamesTest, NamesAsTheDiscDoesAndFollowsItsHoldersChanges) {
    testing_support::TempRoot temp;
    const std::filesystem::path folder = temp.root / "JOB1";
    std::filesystem::create_directories(folder);
    for (const char* file : {"2.DRW", "3.drw", "4.Drw", "4.dRW", "DIRECT.DAT", "plan.dxf"}) {
        testing_support::putFile(folder / file, "x");
    }
    FolderNames names(folder);
    // nameOnDisc serves as the reference. 4.DRW has two candidates and no exact match, while 5.DRW
    // and PLAN.DX have none and must come back as asked.
    for (const char* name : {"2.DRW", "2.drw", "3.DRW", "3.drw", "4.DRW", "4.drw", "4.dRW", "5.DRW",
                             "direct.dat", "PLAN.DXF", "PLAN.DX"}) {
        EXPECT_EQ(names.nameOf(name), nameOnDisc(folder, name)) << name;
    }
    // No such file is written, so the answer can only come from the names held in memory.
    names.added("5.drw");
    EXPECT_EQ(names.nameOf("5.DRW"), "5.drw");
    // The file itself stays on disc; the name must be gone from the list alone, and the lookup
    // then returns what was asked.
    names.removed("3.drw");
    EXPECT_EQ(names.nameOf("3.DRW"), "3.DRW") << "a removed file is no longer found";
    // Removing one of two names that differ only in case must leave the other: 4.DRW now finds
    // 4.dRW.
    names.removed("4.Drw");
    EXPECT_EQ(names.nameOf("4.DRW"), "4.dRW");
}

// PLAN.DXF exists, yet plan.dxf comes back unchanged: without a drive letter there is no search
// for another case.
TEST(NamesOnDisc, ANativePathKeepsItsCase) {
    testing_support::TempRoot temp;
    testing_support::putFile(temp.root / "PLAN.DXF", "x");
    EXPECT_EQ(mapTypedPath(temp.root, (temp.root / "plan.dxf").string()), temp.root / "plan.dxf");
}

struct FolderNameCase {
    const char* name;
    bool oneFolder;
};

class JobFolderNames : public testing::TestWithParam<FolderNameCase> {};

// A job is one folder of the user's: a name that climbs out, stays put or
// names a path would put the job's files into another folder.
TEST_P(JobFolderNames, AreOneFolderWithoutSeparatorsOrClimbing) {
    EXPECT_EQ(isOneFolderName(GetParam().name), GetParam().oneFolder) << GetParam().name;
}

// Only "." and ".." are special as whole names, so "...", ".JOB" and "A.B" are ordinary folders. A
// colon is refused like a separator, as C:JOB would name a drive.
INSTANTIATE_TEST_SUITE_P(
    JobNames, JobFolderNames,
    testing::Values(FolderNameCase{"..", false}, FolderNameCase{"../..", false},
                    FolderNameCase{".", false}, FolderNameCase{"\\", false},
                    FolderNameCase{"A/B", false}, FolderNameCase{"A\\B", false},
                    FolderNameCase{"C:JOB", false}, FolderNameCase{"", false},
                    FolderNameCase{"JOB\t1", false}, FolderNameCase{"JOB1", true},
                    FolderNameCase{"MY JOB", true}, FolderNameCase{"A.B", true},
                    FolderNameCase{"...", true}, FolderNameCase{".JOB", true}));

} // namespace
} // namespace quelmar
