// Drive mapping: DOS paths name folders under the data root, and no path may
// climb out of it.

#include "runtime/dos_paths.h"
#include "runtime/failure.h"

#include <gtest/gtest.h>

#include <string>

namespace quelmar {
namespace {

const std::filesystem::path root = "/data";

struct MappedCase {
    const char* dosPath;
    const char* expected;
};

class DrivePaths : public testing::TestWithParam<MappedCase> {};

TEST_P(DrivePaths, MapUnderTheDataRoot) {
    EXPECT_EQ(mapDosPath(root, GetParam().dosPath), std::filesystem::path(GetParam().expected));
    EXPECT_EQ(mapTypedPath(root, GetParam().dosPath), std::filesystem::path(GetParam().expected));
    EXPECT_TRUE(staysInDataRoot(GetParam().dosPath));
}

INSTANTIATE_TEST_SUITE_P(
    Mapping, DrivePaths,
    testing::Values(MappedCase{"C:\\QUELMAR\\SYSERR1.DAT", "/data/C/QUELMAR/SYSERR1.DAT"},
                    MappedCase{"c:/quelmar/user1.log", "/data/C/quelmar/user1.log"},
                    MappedCase{"C:\\A\\..\\B\\.\\F", "/data/C/B/F"}, MappedCase{"D:", "/data/D"}));

class TypedPaths : public testing::TestWithParam<MappedCase> {};

// Only a file the user types to be read may lie outside the data root.
TEST_P(TypedPaths, AreTheUsersOwnWithoutADriveLetter) {
    EXPECT_EQ(mapTypedPath(root, GetParam().dosPath), std::filesystem::path(GetParam().expected));
    try {
        mapDosPath(root, GetParam().dosPath);
        ADD_FAILURE() << GetParam().dosPath << " was mapped as a path of the data root";
    } catch (const RunFailure& f) {
        EXPECT_EQ(f.number, failure::pathNotFound);
    }
    EXPECT_FALSE(staysInDataRoot(GetParam().dosPath));
}

INSTANTIATE_TEST_SUITE_P(Native, TypedPaths,
                         testing::Values(MappedCase{"/home/u/x.dxf", "/home/u/x.dxf"},
                                         MappedCase{"/home/u/dxf\\PLAN.DXF",
                                                    "/home/u/dxf/PLAN.DXF"},
                                         MappedCase{"plan.dxf", "plan.dxf"}, MappedCase{"", ""}));

TEST(DrivePaths, ClimbingOutOfTheDataRootOrAControlCharacterIsPathNotFound) {
    const std::string nul("C:\\DXF\\PLAN\0.DXF", 15);
    for (const std::string& path :
         {std::string("C:\\..\\X"), std::string("C:\\A\\..\\..\\X"), std::string("C:.."),
          std::string("C:/../../etc/passwd"), nul, std::string("C:\\PLAN\x01.DXF"),
          std::string("/home/u/PLAN\n.DXF"), std::string("C:\\PLAN\x7f.DXF")}) {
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

} // namespace
} // namespace quelmar
