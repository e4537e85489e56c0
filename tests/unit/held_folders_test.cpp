// Folders held open for a run of writes: a link planted on the way once a
// folder is held takes none of its writes elsewhere, the writes leave the same
// files as walking the folders for each, and the folders close when the run ends.

#include "runtime/failure.h"
#include "runtime/lock_file.h"
#include "runtime/record_file.h"
#include "runtime/write_folder.h"

#include "tests/support/failure_of.h"
#include "tests/support/temp_root.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using testing_support::failureOf;
using testing_support::fileBytes;
using testing_support::TempRoot;

const std::vector<std::uint8_t> partBytes{'P', 'A', 'R', 'T'};
const std::vector<std::uint8_t> recordBytes{'R', 'E', 'C'};

// What a part's save writes into its job folder: the drawing file, its
// directory record changed in place, and a file of layer names.
void savePartInto(const fs::path& job) {
    StagedFile drawing(job / "2.DRW", partBytes, Durability::later);
    drawing.install();
    RecordFile directory(job / "DIRECT.DAT", recordBytes.size(), RecordFile::Opening::keepOrCreate);
    directory.store(1, recordBytes);
    directory.store(2, recordBytes);
    replaceFile(job / "2.LAY", recordBytes, Durability::later);
}

std::map<std::string, std::string> filesIn(const fs::path& folder) {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        found[entry.path().filename().string()] = fileBytes(entry.path());
    }
    return found;
}

std::size_t openDescriptors() {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// A guarded data root with a job folder in it, and a folder outside it that
// a planted link points to.
class HeldFoldersTest : public testing::Test {
protected:
    HeldFoldersTest() {
        fs::create_directories(job);
        guardDataRoot(root.root);
    }

    // Moves the folder at `planted` (beneath the root) aside and puts a link
    // to the outside folder in its place, which is given the folders that
    // the moved one holds on the way to the job; returns where the folder went.
    fs::path plantLinkAt(const fs::path& planted) const {
        const fs::path aside = planted.string() + ".MOVED";
        fs::rename(planted, aside);
        fs::create_directory_symlink(outside.root, planted);
        fs::create_directories(outside.root / job.lexically_relative(planted));
        return aside;
    }

    bool noFileOutside() const {
        for (const auto& entry : fs::recursive_directory_iterator(outside.root)) {
            if (!entry.is_directory()) {
                ADD_FAILURE() << "written outside the data root: " << entry.path();
                return false;
            }
        }
        return true;
    }

    const TempRoot root;
    const TempRoot outside;
    const fs::path users = root.root / "C" / "QUELMAR" / "USERS";
    const fs::path job = users / "USER1" / "JOB1";
};

struct Planting {
    const char* name;
    // The folder replaced by a link, beneath the users' folder.
    const char* under;
    // The job folder as it is once the link is planted, from the folder moved aside.
    const char* jobFromMoved;
};

const Planting plantings[] = {
    {"atTheJobFolder", "USER1/JOB1", ""},
    {"atAFolderOnTheWay", "USER1", "JOB1"},
};

class LinkPlantedOnceHeld : public HeldFoldersTest, public testing::WithParamInterface<Planting> {};

TEST_P(LinkPlantedOnceHeld, TakesNoWriteOutOfTheHeldFolder) {
    const Planting& planting = GetParam();
    const std::size_t openBefore = openDescriptors();
    fs::path movedJob;
    {
        const HeldFolders held;
        replaceFile(job / "1.DRW", partBytes, Durability::later);
        const fs::path moved = plantLinkAt(users / planting.under);
        movedJob = moved / planting.jobFromMoved;

        savePartInto(job);
        LockFile lock;
        lock.take(job / "IMPORT.LCK");
        EXPECT_TRUE(fs::exists(movedJob / "IMPORT.LCK"));
    }
    EXPECT_TRUE(noFileOutside());
    EXPECT_EQ(fileBytes(movedJob / "1.DRW"), "PART");
    EXPECT_EQ(fileBytes(movedJob / "2.DRW"), "PART");
    EXPECT_EQ(fileBytes(movedJob / "DIRECT.DAT"), "RECREC");
    EXPECT_EQ(fileBytes(movedJob / "2.LAY"), "REC");
    EXPECT_EQ(openDescriptors(), openBefore);

    // Once the run has ended, the link is on the way again, and refused.
    EXPECT_EQ(failureOf([&] { replaceFile(job / "3.DRW", partBytes, Durability::later); }),
              failure::writeProtected);
    EXPECT_TRUE(noFileOutside());
}

INSTANTIATE_TEST_SUITE_P(Writes, LinkPlantedOnceHeld, testing::ValuesIn(plantings),
                         [](const auto& named) { return std::string(named.param.name); });

TEST_F(HeldFoldersTest, SaveLeavesTheSameFilesAsWalkingTheFolders) {
    const fs::path walkedJob = users / "USER1" / "JOB2";
    fs::create_directories(walkedJob);
    savePartInto(walkedJob);
    savePartInto(walkedJob);
    {
        const HeldFolders held;
        savePartInto(job);
        savePartInto(job);
    }
    EXPECT_EQ(filesIn(job), filesIn(walkedJob));
    EXPECT_EQ(filesIn(job).size(), 3U);
}

// A folder that is not there yet is not held: made during the run, it takes
// the run's writes.
TEST_F(HeldFoldersTest, AFolderMissingWhenFirstWrittenIsLookedForAgain) {
    const fs::path symbols = root.root / "C" / "QUELMAR" / "SEGMENTS";
    const HeldFolders held;
    EXPECT_EQ(failureOf([&] { replaceFile(symbols / "$1.SEG", partBytes, Durability::later); }),
              failure::pathNotFound);
    makeFolders(symbols);
    replaceFile(symbols / "$1.SEG", partBytes, Durability::later);
    EXPECT_EQ(fileBytes(symbols / "$1.SEG"), "PART");
}

// A run within a run shares the outer run's folders: ending the inner one
// closes none that the outer one still writes through.
TEST_F(HeldFoldersTest, AnInnerRunLeavesTheOuterRunsFoldersOpen) {
    const HeldFolders outer;
    replaceFile(job / "1.DRW", partBytes, Durability::later);
    { const HeldFolders inner; }
    const fs::path moved = plantLinkAt(job);
    replaceFile(job / "2.DRW", partBytes, Durability::later);
    EXPECT_EQ(fileBytes(moved / "2.DRW"), "PART");
    EXPECT_TRUE(noFileOutside());
}

} // namespace
} // namespace quelmar
