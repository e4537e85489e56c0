// The writes beneath a guarded data root: a folder link planted anywhere on
// the way from the root takes none of them outside it, while a link the user
// made outside the root, or the root itself as a link, is followed.

#include "runtime/dos_paths.h"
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
#include <string>
#include <tuple>
#include <vector>

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using testing_support::failureOf;
using testing_support::fileBytes;
using testing_support::TempRoot;

// Three bytes, the same number as is passed to RecordFile below, and the text QLM that the later
// tests read back through fileBytes.
const std::vector<std::uint8_t> someBytes{'Q', 'L', 'M'};

// One way of writing. The name becomes part of a test name, so it may hold only letters, digits
// and underscores.
struct Writer {
    const char* name;
    // Writes beneath `folder`.
    std::function<void(const fs::path& folder)> write;
};

const Writer writers[] = {
    {"replaceFile",
     [](const fs::path& folder) { replaceFile(folder / "2.DRW", someBytes, Durability::later); }},
    {"recordFileCommit",
     [](const fs::path& folder) {
         // Opening, writing and committing all run inside the test's try block, so a refusal at
         // whichever of the three steps comes first is accepted.
         RecordFile file(folder / "DIRECT.DAT", 3, RecordFile::Opening::keepOrCreate);
         file.write(1, someBytes);
         file.commit();
     }},
    {"appendTextLine", [](const fs::path& folder) { appendTextLine(folder / "user1.log", "x"); }},
    {"lockFile",
     [](const fs::path& folder) {
         LockFile lock;
         lock.take(folder / "IMPORT.LCK");
     }},
    {"makeFolders", [](const fs::path& folder) { makeFolders(folder / "JOB2" / "PARTS"); }},
};

// Five writers combined with four places for the link make twenty tests.
class PlantedFolderLink : public testing::TestWithParam<std::tuple<Writer, const char*>> {};

TEST_P(PlantedFolderLink, TakesNoWriteOutsideTheDataRoot) {
    const auto& [writer, planted] = GetParam();
    const TempRoot root;
    const TempRoot outside;
    const fs::path link = root.root / planted;
    // The folders above the link are real ones, which leaves the planted link as the one link
    // between the root and the file. For "C" the parent is the root itself, already there, and the
    // call does nothing.
    fs::create_directories(link.parent_path());
    fs::create_directory_symlink(outside.root, link);
    guardDataRoot(root.root);

    try {
        writer.write(link);
        // Reached when nothing was thrown. An exception of another type is not caught here and
        // fails the test through gtest.
        ADD_FAILURE() << writer.name << " wrote through the link at " << planted;
    } catch (const RunFailure& failed) {
        EXPECT_EQ(failed.number, failure::writeProtected);
        // The message has to name the link itself, not the file that was to be written beneath it.
        EXPECT_NE(std::string(failed.what()).find(link.string() + " is a symbolic link"),
                  std::string::npos)
            << failed.what();
    }
    // The throw alone is not enough: a writer that made a file or folder first and failed
    // afterwards would leave something here.
    EXPECT_TRUE(fs::is_empty(outside.root));
    EXPECT_TRUE(fs::is_symlink(link));
}

INSTANTIATE_TEST_SUITE_P(Writes, PlantedFolderLink,
                         testing::Combine(testing::ValuesIn(writers),
                                          testing::Values("C", "C/QUELMAR/SEGMENTS",
                                                          "C/QUELMAR/USERS/USER1/JOB1",
                                                          "C/QUELMAR/DXF")),
                         [](const auto& named) {
                             std::string planted = std::get<1>(named.param);
                             // gtest takes no slash in a test name, so "C/QUELMAR/DXF" with the
                             // first writer becomes replaceFile_C_QUELMAR_DXF.
                             for (char& c : planted) {
                                 c = c == '/' ? '_' : c;
                             }
                             return std::string(std::get<0>(named.param).name) + "_" + planted;
                         });

// A folder link deeper than the written file's folder is never on its way.
TEST(GuardedWrites, GoThroughRealFoldersAndTheRootThatIsALink) {
    const TempRoot real;
    const TempRoot aliases;
    const fs::path alias = aliases.root / "root";
    fs::create_directory_symlink(real.root, alias);
    // The root is guarded under the link's name, and the writes below use that name too, while the
    // checks read through the real folder.
    guardDataRoot(alias);
    fs::create_directories(real.root / "C" / "QUELMAR");
    replaceFile(alias / "C" / "QUELMAR" / "2.DRW", someBytes, Durability::later);
    appendTextLine(alias / "C" / "QUELMAR" / "user1.log", "x");
    makeFolders(alias / "C" / "QUELMAR" / "USERS" / "USER1");
    EXPECT_EQ(fileBytes(real.root / "C" / "QUELMAR" / "2.DRW"), "QLM");
    // appendTextLine ends the line with CR and LF, so "x" is stored as three bytes.
    EXPECT_EQ(fileBytes(real.root / "C" / "QUELMAR" / "user1.log"), "x\r\n");
    EXPECT_TRUE(fs::is_directory(real.root / "C" / "QUELMAR" / "USERS" / "USER1"));
}

// A file the user names outside every data root goes where the path leads.
TEST(GuardedWrites, AFileOutsideTheDataRootFollowsTheUsersOwnLinks) {
    const TempRoot root;
    const TempRoot users;
    const TempRoot target;
    guardDataRoot(root.root);
    // The link lies in a folder that is not beneath the guarded root, so the write must reach its
    // target.
    fs::create_directory_symlink(target.root, users.root / "exports");
    replaceFile(users.root / "exports" / "PLAN.DXF", someBytes, Durability::later);
    EXPECT_EQ(fileBytes(target.root / "PLAN.DXF"), "QLM");
}

} // namespace
} // namespace quelmar
