// Drive mapping: DOS paths name folders under the data root, and no path may
// climb out of it.

#include "runtime/dos_paths.h"
#include "runtime/failure.h"

#include <gtest/gtest.h>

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
}

INSTANTIATE_TEST_SUITE_P(
    Mapping, DrivePaths,
    testing::Values(MappedCase{"C:\\QUELMAR\\SYSERR1.DAT", "/data/C/QUELMAR/SYSERR1.DAT"},
                    MappedCase{"c:/quelmar/user1.log", "/data/C/quelmar/user1.log"},
                    MappedCase{"C:\\A\\..\\B\\.\\F", "/data/C/B/F"}, MappedCase{"D:", "/data/D"},
                    // without a drive letter the path is the user's own
                    MappedCase{"/home/u/x.dxf", "/home/u/x.dxf"},
                    MappedCase{"/home/u/dxf\\PLAN.DXF", "/home/u/dxf/PLAN.DXF"},
                    MappedCase{"plan.dxf", "plan.dxf"}));

TEST(DrivePaths, ClimbingOutOfTheDataRootIsPathNotFound) {
    for (const char* path : {"C:\\..\\X", "C:\\A\\..\\..\\X", "C:..", "C:/../../etc/passwd"}) {
        try {
            mapDosPath(root, path);
            ADD_FAILURE() << path << " was mapped";
        } catch (const RunFailure& f) {
            EXPECT_EQ(f.number, failure::pathNotFound) << path;
        }
    }
}

} // namespace
} // namespace quelmar
